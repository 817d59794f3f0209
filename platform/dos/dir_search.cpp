// The directory search: DOS wildcards over the file names of one directory
// (the name rule's: DOS names, or long names too), in byte order of the
// upper-cased names. The names come from the
// operation's directory index, or are read afresh (indexed_names.h). In a
// directory of more than 4,096 entries the entries' stats are made in
// parallel, on the cores the process may run on (parallel_calls.h): at
// 65,000 files that saves about 70 ms of a load on two cores.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"
#include "platform/dos/parallel_calls.h"

namespace dos {

using namespace internal;

namespace {

// A name or pattern in the 8 + 3 fields of a DOS directory entry, blank
// filled; in a pattern "?" stands for any character, blanks included.
struct Fields {
  char c[11];
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// "*" fills the rest of its field with "?"; characters after it in the same
// field do not count. False for what no DOS name could match.
bool PatternFields(std::string_view pattern, Fields& f) {
  std::memset(f.c, ' ', sizeof f.c);
  const size_t dot = pattern.find('.');
  const std::string_view base = pattern.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  if (ext.find('.') != std::string_view::npos) return false;
  const auto fill = [](std::string_view part, char* out, size_t width) {
    size_t i = 0;
    for (char ch : part) {
      if (ch == '*') {
        while (i < width) out[i++] = '?';
        return true;
      }
      if (ch != '?' && !IsDosNameChar(static_cast<unsigned char>(ch))) return false;
      if (i == width) return false;
      out[i++] = Upper(ch);
    }
    return true;
  };
  return !base.empty() && fill(base, f.c, 8) && fill(ext, f.c + 8, 3);
}

Fields NameFields(std::string_view name) {
  Fields f;
  std::memset(f.c, ' ', sizeof f.c);
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  // A long name fills the fields with its start and its first extension.
  for (size_t i = 0; i < base.size() && i < 8; ++i) f.c[i] = Upper(base[i]);
  if (dot != std::string_view::npos)
    for (size_t i = 0; dot + 1 + i < name.size() && i < 3; ++i) f.c[8 + i] = Upper(name[dot + 1 + i]);
  return f;
}

bool Matches(const Fields& pattern, const Fields& name) {
  for (size_t i = 0; i < sizeof pattern.c; ++i)
    if (pattern.c[i] != '?' && pattern.c[i] != name.c[i]) return false;
  return true;
}

// One entry found: its name as it stands on disk at `at` in the search's
// names, NUL-terminated, and as the key of its order: the upper-cased name's
// first 16 bytes, zero-filled, big-endian in two numbers (long names that
// share a start of 12 bytes, such as a stem and a number, are told apart
// by the key alone).
struct Entry {
  uint64_t keyHigh;
  uint64_t keyLow;
  uint32_t at;
  uint8_t len;
  uint8_t attr;
  bool stood;  // its stat was taken: it is still there
  uint32_t time;
  int32_t size;
};

constexpr size_t kKeyBytes = 16;

Entry EntryOf(std::string_view name, uint32_t at) {
  uint8_t key[kKeyBytes] = {};
  for (size_t i = 0; i < name.size() && i < sizeof key; ++i) key[i] = static_cast<uint8_t>(Upper(name[i]));
  uint64_t high = 0;
  uint64_t low = 0;
  for (int i = 0; i < 8; ++i) high = (high << 8) | key[i];
  for (int i = 8; i < 16; ++i) low = (low << 8) | key[i];
  return {high, low, at, static_cast<uint8_t>(name.size()), 0, false, 0, 0};
}

// a-z taken as A-Z, then byte order: a name's case variants stand together.
int CompareUpper(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(Upper(a[i]));
    const auto y = static_cast<unsigned char>(Upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The searches in progress; a handle names a slot and its generation, so a
// handle of an ended search is refused.
constexpr int kSlots = 32;
struct Search {
  bool used = false;
  unsigned generation = 0;
  unsigned long lastUse = 0;
  std::string names;
  std::vector<Entry> entries;
  size_t next = 0;
};
Search slots[kSlots];
unsigned long useCounter = 0;

Search* SlotOf(int handle) {
  if (handle < 0) return nullptr;
  const int index = handle % kSlots;
  Search& s = slots[index];
  if (!s.used || static_cast<unsigned>(handle / kSlots) != s.generation) return nullptr;
  return &s;
}

void Free(Search& s) {
  s.used = false;
  s.names.clear();
  s.names.shrink_to_fit();
  s.entries.clear();
  s.entries.shrink_to_fit();
}

// A free slot, or the one unused longest (a search nobody finished).
int Allocate() {
  int pick = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (!slots[i].used) {
      pick = i;
      break;
    }
    if (slots[i].lastUse < slots[pick].lastUse) pick = i;
  }
  Search& s = slots[pick];
  Free(s);
  s.used = true;
  s.generation = (s.generation + 1) % (INT_MAX / kSlots);
  s.next = 0;
  return pick;
}

uint16_t Deliver(SearchRec& rec) {
  Search* s = SlotOf(rec.handle);
  if (s == nullptr) return kNoMoreFiles;
  if (s->next >= s->entries.size()) {
    Free(*s);
    rec.handle = -1;
    return kNoMoreFiles;
  }
  const Entry& e = s->entries[s->next++];
  s->lastUse = ++useCounter;
  rec.attr = e.attr;
  rec.time = e.time;
  rec.size = e.size;
  // The length read once: a store of a char could change it for all the
  // compiler knows, and a loop that reads it at each byte is not vectorized.
  const size_t len = e.len;
  const char* name = s->names.data() + e.at;
  std::memcpy(rec.diskName, name, len + 1);
  for (size_t i = 0; i <= len; ++i) rec.name[i] = Upper(name[i]);
  return kOk;
}

// An entry's attributes, time and size from its stat; an entry gone since
// the names were read does not stand.
void TakeStatus(int dirFd, const std::string& names, Entry& e) {
  struct stat st;
  e.stood = fstatat(dirFd, names.data() + e.at, &st, 0) == 0;
  if (!e.stood) return;
  e.attr = AttrOf(st);
  e.time = PackedOf(st.st_mtime);
  e.size = S_ISREG(st.st_mode) ? static_cast<int32_t>(std::min<off_t>(st.st_size, INT32_MAX)) : 0;
}

// A directory's stats, one helper thread for every 4,096 entries beyond
// the first, as many as the cores allow, each taking 512 at a time.
constexpr ParallelPlan kStats{4096, 3, 512, true};

bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("?*") != std::string_view::npos; }

// The search's entries kept in a slot of their own; the first delivered.
uint16_t Keep(std::string names, std::vector<Entry> found, SearchRec& rec) {
  const int index = Allocate();
  slots[index].names = std::move(names);
  slots[index].entries = std::move(found);
  rec.handle = static_cast<int>(slots[index].generation) * kSlots + index;
  return Deliver(rec);
}

// FindFirst, and with `stats` false FindFirstName.
uint16_t StartSearch(std::string_view pattern, uint8_t attrMask, bool stats, SearchRec& rec) {
  FindClose(rec);
  ParentDir p;
  const uint16_t status = ResolveParent(pattern, p);
  if (status != kOk) return status;
  // A file name without wildcards matches its case variants only.
  const bool single = !HasWildcards(p.last) && IsSystemName(p.last);
  Fields want;
  if (!single && !PatternFields(p.last, want)) return kNoMoreFiles;
  const NamesAt listed = NamesIn(p.dir, p.dirKnown ? &p.dirStat : nullptr);
  if (!listed) return kPathNotFound;

  // "*.*" and the like match every name: no name is taken apart for them.
  const bool every = !single && std::all_of(want.c, want.c + sizeof want.c, [](char c) { return c == '?'; });
  std::string names;
  std::vector<Entry> found;
  const auto take = [&](std::string_view name) {
    if (!IsSystemName(name) || (!single && !every && !Matches(want, NameFields(name)))) return;
    found.push_back(EntryOf(name, static_cast<uint32_t>(names.size())));
    names += name;
    names += '\0';
  };
  if (single) {
    listed->ForEachOfAnyCase(p.last, take);
  } else {
    // Room for every name, so that the entries never move as they come;
    // what is not taken is never touched.
    found.reserve(listed->Count());
    names.reserve(listed->Count() * 13);
    listed->ForEach(take);
  }

  // Case variants of one name count once: the one a lookup would open,
  // the first in byte order.
  const auto nameOf = [&names](const Entry& e) { return std::string_view(names.data() + e.at, e.len); };
  // Longer names that share the key are told apart by the rest of their
  // upper-cased bytes.
  std::sort(found.begin(), found.end(), [&](const Entry& a, const Entry& b) {
    if (a.keyHigh != b.keyHigh) return a.keyHigh < b.keyHigh;
    if (a.keyLow != b.keyLow) return a.keyLow < b.keyLow;
    if (a.len > kKeyBytes || b.len > kKeyBytes)
      if (const int c = CompareUpper(nameOf(a), nameOf(b)); c != 0) return c < 0;
    return nameOf(a) < nameOf(b);
  });
  const auto sameName = [&](const Entry& a, const Entry& b) {
    return a.keyHigh == b.keyHigh && a.keyLow == b.keyLow && a.len == b.len &&
           (a.len <= kKeyBytes || CompareUpper(nameOf(a), nameOf(b)) == 0);
  };
  found.erase(std::unique(found.begin(), found.end(), sameName), found.end());

  if (found.empty()) return kNoMoreFiles;
  if (!stats) {
    for (Entry& e : found) e.stood = true;
    return Keep(std::move(names), std::move(found), rec);
  }
  // Each entry is looked at from the open directory, not by its whole path;
  // in a big directory the stats are shared out among the cores.
  const int dirFd = open(p.dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return kPathNotFound;
  RunInParallel(found.size(), kStats, [dirFd, &names, &found](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) TakeStatus(dirFd, names, found[k]);
  });
  close(dirFd);
  size_t kept = 0;
  for (const Entry& e : found) {
    if (!e.stood) continue;
    if ((e.attr & kDirectory) && !(attrMask & kDirectory)) continue;
    if ((e.attr & kSysFile) && !(attrMask & kSysFile)) continue;
    found[kept++] = e;
  }
  if (kept == 0) return kNoMoreFiles;
  found.resize(kept);
  return Keep(std::move(names), std::move(found), rec);
}

}  // namespace

uint16_t FindFirst(std::string_view pattern, uint8_t attrMask, SearchRec& rec) {
  return StartSearch(pattern, attrMask, true, rec);
}

uint16_t FindFirstName(std::string_view pattern, SearchRec& rec) {
  return StartSearch(pattern, 0, false, rec);
}

uint16_t FindNext(SearchRec& rec) { return Deliver(rec); }

uint16_t PassedOverFiles(std::string_view dir, std::vector<std::string>& names) {
  names.clear();
  char host[kHostMax];
  if (const uint16_t status = HostDir(dir, host); status != kOk) return status;
  const NamesAt listed = NamesIn(host);
  if (!listed) return kPathNotFound;
  listed->ForEach([&](std::string_view name) {
    if (name.front() != '.' && !IsSystemName(name)) names.emplace_back(name);
  });
  const int dirFd = open(host, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return kPathNotFound;
  std::erase_if(names, [dirFd](const std::string& name) {
    struct stat st;
    return fstatat(dirFd, name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode);
  });
  close(dirFd);
  std::sort(names.begin(), names.end());
  return kOk;
}

uint16_t ForEachFileName(std::string_view dir, const std::function<void(std::string_view, NameKind)>& take) {
  char host[kHostMax];
  if (HostDir(dir, host) != kOk) return kPathNotFound;
  DIR* d = opendir(host);
  if (d == nullptr) return kPathNotFound;
  while (const dirent* e = readdir(d)) {
    const std::string_view name(e->d_name);
    if (!IsSystemName(name)) continue;
    take(name, e->d_type == DT_REG                              ? NameKind::RegularFile
               : e->d_type == DT_LNK || e->d_type == DT_UNKNOWN ? NameKind::Unknown
                                                                : NameKind::Other);
  }
  closedir(d);
  return kOk;
}

bool IsRegularFileIn(std::string_view dir, std::string_view diskName) {
  char host[kHostMax];
  struct stat st;
  return HostDir(dir, host) == kOk && JoinPath(host, host, diskName) && stat(host, &st) == 0 &&
         S_ISREG(st.st_mode);
}

void FindClose(SearchRec& rec) {
  if (Search* s = SlotOf(rec.handle)) Free(*s);
  rec.handle = -1;
}

}  // namespace dos
