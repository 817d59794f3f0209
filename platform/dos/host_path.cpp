// DOS paths on the Linux file system: the drive map, DOS names and the
// lookup of each component regardless of letter case.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dir_cache.h"
#include "platform/dos/dos_internal.h"

namespace dos::internal {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Appends "/" + name to the directory in dir, in place.
bool Append(char* dir, std::string_view name) {
  char joined[kHostMax];
  if (!JoinPath(joined, dir, name)) return false;
  std::memcpy(dir, joined, std::strlen(joined) + 1);
  return true;
}

bool Exists(const char* dir, std::string_view name) {
  char path[kHostMax];
  struct stat st;
  return JoinPath(path, dir, name) && lstat(path, &st) == 0;
}

bool IsDirectory(const char* dir, std::string_view name, struct stat& st) {
  char path[kHostMax];
  return JoinPath(path, dir, name) && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The name into found, NUL-terminated.
void CopyName(std::string_view name, char* found) {
  std::memcpy(found, name.data(), name.size());
  found[name.size()] = '\0';
}

// The most letters a name may have for its letter-case forms to be tried
// one by one (2 to the letters of them).
constexpr int kMostTriedLetters = 12;

// The entry of dir equal to name regardless of case, found by trying the
// name's letter-case forms in byte order (capitals come first) up to the
// first one there, which is the first in byte order of the entries of that
// name: Found with it, None when none is there, Unknown when this cannot
// tell (the form in small letters is the same file under another name: a
// file system that takes any case for any other, where only the
// directory's own names say which is on disk). dirFd is dir open, or -1.
FormsTried TryCaseForms(const char* dir, int dirFd, std::string_view name, int letters) {
  FormsTried out;
  const int fd = dirFd >= 0 ? dirFd : open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return out;
  char form[256];
  const size_t n = std::min(name.size(), sizeof form - 1);
  form[n] = '\0';
  // Form k, read as a number whose first letter is its highest bit (0 a
  // capital, 1 a small letter): the forms in byte order.
  const auto make = [&](uint32_t k) {
    int letter = 0;
    for (size_t i = 0; i < n; ++i) {
      const char c = name[i];
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
        form[i] = c;
        continue;
      }
      const bool small = (k >> (letters - 1 - letter++)) & 1u;
      form[i] = small ? static_cast<char>(Upper(c) + 32) : Upper(c);
    }
  };
  const uint32_t forms = 1u << letters;
  out.result = FormsTried::Result::None;
  struct stat st;
  for (uint32_t k = 0; k < forms; ++k) {
    make(k);
    ++out.tried;
    if (fstatat(fd, form, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    out.found.assign(form, n);
    out.result = FormsTried::Result::Found;
    if (k + 1 < forms) {
      // The form in small letters, the last: the same file there means a
      // file system deaf to case.
      struct stat small;
      make(forms - 1);
      ++out.tried;
      if (fstatat(fd, form, &small, AT_SYMLINK_NOFOLLOW) == 0 && small.st_dev == st.st_dev &&
          small.st_ino == st.st_ino)
        out.result = FormsTried::Result::Unknown;
    }
    break;
  }
  if (fd != dirFd) close(fd);
  return out;
}

// The first in byte order of names equal to name regardless of case that
// `fits` takes: kOk with it in found, or kFileNotFound.
template <typename Fits>
uint16_t FirstOfNames(const DirNames& names, std::string_view name, Fits fits, char* found) {
  bool any = false;
  names.ForEachOfAnyCase(name, [&](std::string_view entry) {
    if (fits(entry) && (!any || entry < std::string_view(found))) {
      CopyName(entry, found);
      any = true;
    }
  });
  return any ? kOk : kFileNotFound;
}

// The first in byte order of the entries of dir equal to name regardless of
// case that `fits` takes: kOk with it in found, kFileNotFound, or
// kPathNotFound when the directory cannot be read. In a big directory not
// held, a name of few letters is looked for by its letter-case forms
// rather than by reading the directory.
template <typename Fits>
uint16_t FirstOfAnyCase(const char* dir, const struct stat* dirStat, std::string_view name, Fits fits,
                        char* found) {
  bool there = false;
  const DirNames* names = nullptr;
  if (FoundByCaseForms(dir, name, dirStat, found, there, names))
    return there && fits(std::string_view(found)) ? kOk : kFileNotFound;
  if (names == nullptr) return kPathNotFound;
  return FirstOfNames(*names, name, fits, found);
}

// A directory of any name in dir: the exact name when it is one, else the
// first in byte order of the directories equal to it regardless of case;
// its status in st when it was the exact name (known).
bool FindSubdir(const char* dir, const struct stat* dirStat, std::string_view name, char* found,
                struct stat& st, bool& known) {
  known = IsDirectory(dir, name, st);
  if (known) {
    CopyName(name, found);
    return true;
  }
  return FirstOfAnyCase(
             dir, dirStat, name,
             [dir](std::string_view n) {
               struct stat sub;
               return IsDirectory(dir, n, sub);
             },
             found) == kOk;
}

// The name as dir's names held have it: the exact name when it is there,
// else the first in byte order of the DOS names equal to it regardless of
// case.
uint16_t FoundInHeld(const DirNames& held, std::string_view name, char* found) {
  if (FirstOfNames(
          held, name, [name](std::string_view entry) { return entry == name; }, found) == kOk)
    return kOk;
  return FirstOfNames(held, name, IsDosName, found);
}

}  // namespace

bool IsDosNameChar(unsigned char c) {
  if (c <= 32 || c == 127) return false;
  return std::strchr("\"*+,/:;<=>?[\\]|.", c) == nullptr;
}

bool IsDosName(std::string_view name) {
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) return false;
  for (char c : base)
    if (!IsDosNameChar(static_cast<unsigned char>(c))) return false;
  for (char c : ext)
    if (!IsDosNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool JoinPath(char* out, const char* dir, std::string_view name) {
  const size_t dirLen = std::strlen(dir);
  const bool slash = dirLen == 0 || dir[dirLen - 1] != '/';
  const size_t total = dirLen + (slash ? 1 : 0) + name.size();
  if (total >= static_cast<size_t>(kHostMax)) return false;
  if (out != dir) std::memmove(out, dir, dirLen);
  size_t pos = dirLen;
  if (slash) out[pos++] = '/';
  std::memcpy(out + pos, name.data(), name.size());
  out[total] = '\0';
  return true;
}

void DirectoryOf(const char* path, char* dir) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(dir, ".");
    return;
  }
  const size_t len = slash == path ? 1 : static_cast<size_t>(slash - path);
  std::memcpy(dir, path, len);
  dir[len] = '\0';
}

bool FoundByCaseForms(const char* dir, std::string_view name, const struct stat* dirStat, char* found,
                      bool& there, const DirNames*& names) {
  there = false;
  const int letters = static_cast<int>(std::count_if(
      name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }));
  if (letters > kMostTriedLetters || name == "." || name == "..") {
    names = NamesIn(dir, dirStat);
    return false;
  }
  FormsTried forms;
  bool tried = false;
  names = NamesOrTries(
      dir, dirStat, name, (size_t{1} << letters) + 1,
      [&](int dirFd) { return TryCaseForms(dir, dirFd, name, letters); }, forms, tried);
  if (!tried) return false;
  if (forms.result == FormsTried::Result::Unknown) {
    // Only the directory's own names can tell.
    names = NamesIn(dir, dirStat);
    return false;
  }
  there = forms.result == FormsTried::Result::Found;
  if (there) CopyName(forms.found, found);
  return true;
}

uint16_t FindInDir(const char* dir, std::string_view name, char* found, const struct stat* dirStat) {
  if (!IsDosName(name)) {
    // Not a DOS name: nothing can match it, but the directory must exist.
    struct stat st;
    if (dirStat != nullptr) return kFileNotFound;
    return (stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) ? kFileNotFound : kPathNotFound;
  }
  // Names held answer without a look at the name itself, and so does an
  // earlier try that found no form of it; else the exact name is tried
  // first.
  if (dirStat != nullptr) {
    bool absent = false;
    if (const DirNames* held = HeldNamesIn(dir, dirStat, name, absent))
      return FoundInHeld(*held, name, found);
    if (absent) return kFileNotFound;
  }
  if (Exists(dir, name)) {
    CopyName(name, found);
    return kOk;
  }
  return FirstOfAnyCase(dir, dirStat, name, IsDosName, found);
}

namespace {

// The drive's Linux directory for a path that starts with a drive letter,
// into root; false when the drive has none.
bool DriveRoot(char letter, char* root) {
  letter = Upper(letter);
  if (letter < 'A' || letter > 'Z') return false;
  char var[] = "ZUB_DRIVE_?";
  var[sizeof var - 2] = letter;
  const char* dir = std::getenv(var);
  if (dir == nullptr || dir[0] == '\0' || std::strlen(dir) >= static_cast<size_t>(kHostMax)) return false;
  std::strcpy(root, dir);
  return true;
}

// Where the resolve of path starts: the drive's directory (the drive
// letter taken off path) or, without one, / or the current directory, into
// dir. kPathNotFound for a path too long or with a NUL, kInvalidDrive for a
// drive without a directory.
uint16_t StartOfPath(std::string_view& path, char* dir, bool& underDrive) {
  underDrive = false;
  if (path.size() > static_cast<size_t>(kMaxPath)) return kPathNotFound;
  if (path.find('\0') != std::string_view::npos) return kPathNotFound;
  if (path.size() >= 2 && path[1] == ':') {
    if (!DriveRoot(path[0], dir)) return kInvalidDrive;
    underDrive = true;
    path.remove_prefix(2);
  } else {
    std::strcpy(dir, !path.empty() && IsSeparator(path[0]) ? "/" : ".");
  }
  return kOk;
}

// The component of path that starts at `start`, and whether it is the
// last; start moves past it and its separator.
std::string_view NextComponent(std::string_view path, size_t& start, bool& isLast) {
  size_t end = start;
  while (end < path.size() && !IsSeparator(path[end])) ++end;
  const std::string_view comp = path.substr(start, end - start);
  isLast = end == path.size();
  start = end + 1;
  return comp;
}

// The path joined in exactly its letters, when it names an entry there by
// a DOS name: what HostPath gives for it then. False for a path HostPath
// answers otherwise (a ".." it stops at the drive's root, no DOS name at
// the end, too long) or that is not there so.
bool ExactHostPath(std::string_view path, char* out, struct stat& st) {
  char host[kHostMax];
  bool underDrive = false;
  if (StartOfPath(path, host, underDrive) != kOk) return false;
  for (size_t start = 0; start <= path.size();) {
    bool isLast = false;
    const std::string_view comp = NextComponent(path, start, isLast);
    if (isLast && !IsDosName(comp)) return false;
    if (comp == "..") return false;
    if (comp.empty() || comp == ".") continue;
    if (!Append(host, comp)) return false;
  }
  if (lstat(host, &st) != 0) return false;
  std::strcpy(out, host);
  return true;
}

}  // namespace

uint16_t ExistingHostPath(std::string_view path, char* out, struct stat& own, struct stat& st) {
  if (!ExactHostPath(path, out, own)) {
    const uint16_t status = HostPath(path, false, out, kHostMax);
    if (status != kOk) return status;
    if (lstat(out, &own) != 0) return StatusOfErrno(errno);
  }
  st = own;
  return S_ISLNK(own.st_mode) && stat(out, &st) != 0 ? StatusOfErrno(errno) : kOk;
}

bool ParentIsDirectory(const ParentDir& p, struct stat& st) {
  if (p.dirKnown) {
    st = p.dirStat;
    return true;
  }
  return stat(p.dir, &st) == 0 && S_ISDIR(st.st_mode);
}

uint16_t ResolveParent(std::string_view path, ParentDir& p) {
  p.dir[0] = '\0';
  p.last[0] = '\0';
  p.dirKnown = false;
  // The directories on the way may have any name. Under a drive ".." stops
  // at the drive's root.
  bool underDrive = false;
  if (const uint16_t status = StartOfPath(path, p.dir, underDrive); status != kOk) return status;

  // The lengths of p.dir before each component entered under the drive, so
  // that ".." can step back.
  size_t depth = 0;
  size_t entered[kMaxPath];
  size_t start = 0;
  while (start <= path.size()) {
    bool isLast = false;
    const std::string_view comp = NextComponent(path, start, isLast);
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      p.dirKnown = false;
      if (!underDrive) {
        if (!Append(p.dir, comp)) return kPathNotFound;
      } else {
        if (depth == 0) return kPathNotFound;
        p.dir[entered[--depth]] = '\0';
      }
      continue;
    }
    if (isLast) {
      std::memcpy(p.last, comp.data(), comp.size());
      p.last[comp.size()] = '\0';
      break;
    }
    char found[256];
    struct stat sub;
    bool known = false;
    if (!FindSubdir(p.dir, p.dirKnown ? &p.dirStat : nullptr, comp, found, sub, known)) return kPathNotFound;
    p.dirKnown = known;
    if (known) p.dirStat = sub;
    if (underDrive) entered[depth++] = std::strlen(p.dir);
    if (!Append(p.dir, found)) return kPathNotFound;
  }
  return kOk;
}

}  // namespace dos::internal

namespace dos {

uint16_t HostPath(std::string_view path, bool forCreate, char* out, int outSize) {
  using namespace internal;
  if (outSize <= 0) return kPathNotFound;
  out[0] = '\0';
  ParentDir p;
  uint16_t status = ResolveParent(path, p);
  if (status != kOk) return status;
  char host[kHostMax];
  if (p.last[0] == '\0') {
    if (forCreate) return kPathNotFound;  // no name to create
    std::strcpy(host, p.dir);
  } else {
    char found[256];
    status = FindInDir(p.dir, p.last, found, p.dirKnown ? &p.dirStat : nullptr);
    if (status == kFileNotFound && forCreate) {
      if (!IsDosName(p.last)) return kPathNotFound;
      std::strcpy(found, p.last);
      status = kOk;
    }
    if (status != kOk) return status;
    if (!JoinPath(host, p.dir, found)) return kPathNotFound;
  }
  if (std::strlen(host) >= static_cast<size_t>(outSize)) return kPathNotFound;
  std::strcpy(out, host);
  return kOk;
}

}  // namespace dos
