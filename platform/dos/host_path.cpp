// DOS paths on the Linux file system: the drive map, DOS names and the
// lookup of each component regardless of letter case.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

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

// The first in byte order of the entries of dir equal to name regardless of
// case that `fits` takes, from the directory's names (the operation's
// index, or read now): kOk with it in found, kFileNotFound, or
// kPathNotFound when the directory cannot be read.
template <typename Fits>
uint16_t FirstOfAnyCase(const char* dir, const struct stat* dirStat, std::string_view name, Fits fits,
                        char* found) {
  const NamesAt names = NamesIn(dir, dirStat);
  if (!names) return kPathNotFound;
  bool any = false;
  names->ForEachOfAnyCase(name, [&](std::string_view entry) {
    if (fits(entry) && (!any || entry < std::string_view(found))) {
      CopyName(entry, found);
      any = true;
    }
  });
  return any ? kOk : kFileNotFound;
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
             [dir, name](std::string_view n) {
               struct stat sub;
               return n != name && IsDirectory(dir, n, sub);
             },
             found) == kOk;
}

}  // namespace

namespace {

// Every name of a directory is looked at on a load: a table, not a search
// of the characters left out.
constexpr std::array<bool, 256> kDosNameChars = [] {
  std::array<bool, 256> chars{};
  for (int c = 33; c < 256; ++c) chars[static_cast<size_t>(c)] = c != 127;
  for (const char* c = "\"*+,/:;<=>?[\\]|."; *c != 0; ++c) chars[static_cast<unsigned char>(*c)] = false;
  return chars;
}();

// The same for the bytes no long name holds: a control character, "/"
// and "\\".
constexpr std::array<bool, 256> kNotInLongNames = [] {
  std::array<bool, 256> bytes{};
  for (int c = 0; c < 32; ++c) bytes[static_cast<size_t>(c)] = true;
  for (const char c : {'\x7F', '/', '\\'}) bytes[static_cast<unsigned char>(c)] = true;
  return bytes;
}();

NameRule nameRule = NameRule::Dos;

bool IsLongName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (const char c : name)
    if (kNotInLongNames[static_cast<unsigned char>(c)]) return false;
  return true;
}

}  // namespace

bool IsDosNameChar(unsigned char c) { return kDosNameChars[c]; }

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

bool IsSystemName(std::string_view name) {
  return nameRule == NameRule::Long ? IsLongName(name) : IsDosName(name);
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

uint16_t FindInDir(const char* dir, std::string_view name, char* found, const struct stat* dirStat) {
  if (!IsSystemName(name)) {
    // No file name: nothing can match it, but the directory must exist.
    struct stat st;
    if (dirStat != nullptr) return kFileNotFound;
    return (stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) ? kFileNotFound : kPathNotFound;
  }
  // The exact name first, by one lstat; then the other letter cases, which
  // the exact name, not there, is not among.
  if (Exists(dir, name)) {
    CopyName(name, found);
    return kOk;
  }
  // Then the name in capitals, by one lstat more: of all the letter cases
  // of a name it is the first in byte order, so when it is there it is the
  // answer, and a big directory is not read for a list named in capitals.
  std::string capitals(name);
  for (char& c : capitals)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (capitals != name && Exists(dir, capitals)) {
    CopyName(capitals, found);
    return kOk;
  }
  return FirstOfAnyCase(
      dir, dirStat, name, [name](std::string_view entry) { return entry != name && IsSystemName(entry); },
      found);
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
  if (!ExactPath(path, host) || lstat(host, &st) != 0) return false;
  std::strcpy(out, host);
  return true;
}

}  // namespace

bool ExactPath(std::string_view path, char* out) {
  bool underDrive = false;
  if (StartOfPath(path, out, underDrive) != kOk) return false;
  for (size_t start = 0; start <= path.size();) {
    bool isLast = false;
    const std::string_view comp = NextComponent(path, start, isLast);
    if (isLast && !IsSystemName(comp)) return false;
    if (comp == "..") return false;
    if (comp.empty() || comp == ".") continue;
    if (!Append(out, comp)) return false;
  }
  return true;
}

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

void SetNameRule(NameRule rule) { internal::nameRule = rule; }
NameRule CurrentNameRule() { return internal::nameRule; }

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
      if (!IsSystemName(p.last)) return kPathNotFound;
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

char UnmappedDrive(std::string_view path) {
  char root[internal::kHostMax];
  if (path.size() < 2 || path[1] != ':' || internal::DriveRoot(path[0], root)) return '\0';
  const char letter = internal::Upper(path[0]);
  return letter >= 'A' && letter <= 'Z' ? letter : '\0';
}

}  // namespace dos
