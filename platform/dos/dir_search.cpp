// The directory search: DOS wildcards over the DOS names of one directory,
// in byte order of the upper-cased names.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"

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
  // Names are DOS names here; the bounds only keep a slip inside the fields.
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

struct Entry {
  std::string upper;  // as the search returns it
  std::string name;   // as the directory holds it
  uint8_t attr;
  uint32_t time;
  int32_t size;
};

// The searches in progress; a handle names a slot and its generation, so a
// handle of an ended search is refused.
constexpr int kSlots = 32;
struct Search {
  bool used = false;
  unsigned generation = 0;
  unsigned long lastUse = 0;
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
  std::memcpy(rec.name, e.upper.c_str(), e.upper.size() + 1);
  std::memcpy(rec.diskName, e.name.c_str(), e.name.size() + 1);
  return kOk;
}

}  // namespace

uint16_t FindFirst(std::string_view pattern, uint8_t attrMask, SearchRec& rec) {
  FindClose(rec);
  ParentDir p;
  const uint16_t status = ResolveParent(pattern, p);
  if (status != kOk) return status;
  Fields want;
  if (!PatternFields(p.last, want)) return kNoMoreFiles;

  DIR* d = opendir(p.dir);
  if (d == nullptr) return kPathNotFound;
  std::vector<Entry> found;
  while (const dirent* e = readdir(d)) {
    const std::string_view name(e->d_name);
    if (!IsDosName(name)) continue;
    const Fields f = NameFields(name);
    if (!Matches(want, f)) continue;
    std::string upper(name);
    for (char& c : upper) c = Upper(c);
    found.push_back({std::move(upper), std::string(name), 0, 0, 0});
  }

  // Case variants of one name count once: the one a lookup would open,
  // the first in byte order.
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    return a.upper != b.upper ? a.upper < b.upper : a.name < b.name;
  });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Entry& a, const Entry& b) { return a.upper == b.upper; }),
              found.end());

  // Each entry is looked at from the open directory, not by its whole path.
  std::vector<Entry> entries;
  const int dirFd = dirfd(d);
  for (Entry& e : found) {
    struct stat st;
    if (fstatat(dirFd, e.name.c_str(), &st, 0) != 0) continue;
    e.attr = AttrOf(st);
    if ((e.attr & kDirectory) && !(attrMask & kDirectory)) continue;
    if ((e.attr & kSysFile) && !(attrMask & kSysFile)) continue;
    e.time = PackedOf(st.st_mtime);
    e.size = S_ISREG(st.st_mode) ? static_cast<int32_t>(std::min<off_t>(st.st_size, INT32_MAX)) : 0;
    entries.push_back(std::move(e));
  }
  closedir(d);
  if (entries.empty()) return kNoMoreFiles;

  const int index = Allocate();
  slots[index].entries = std::move(entries);
  rec.handle = static_cast<int>(slots[index].generation) * kSlots + index;
  return Deliver(rec);
}

uint16_t FindNext(SearchRec& rec) { return Deliver(rec); }

void FindClose(SearchRec& rec) {
  if (Search* s = SlotOf(rec.handle)) Free(*s);
  rec.handle = -1;
}

}  // namespace dos
