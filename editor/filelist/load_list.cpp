#include "editor/filelist/load_list.h"

#include <algorithm>
#include <cstring>

#include "editor/filelist/list_line.h"
#include "editor/shell/start_up.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr int kLineWidth = 80;
constexpr const char* kNoDescription = "*** No Description! ***";

// Builds the entry of one list line (blank-filled to 80 columns) in the
// working entry: the name from columns 1-12, the description from column 15,
// or from column 14 when that one is not a blank.
void TakeListLine(const char* line) {
  WorkEntry.Name = std::string_view(line, 12);
  UpcaseLetters(WorkEntry.Name);
  RemoveChar(WorkEntry.Name, ' ');
  RemoveChar(WorkEntry.Name, '\0');
  const int from = line[13] == ' ' ? 14 : 13;
  WorkEntry.Description = std::string_view(line + from, 47);
}

void ReadListLines(dos::File& listFile) {
  WorkEntry = FileEntry{};
  WorkEntry.Keep = 1;
  WorkEntry.Missing = 1;
  WorkEntry.Date = StartStamp;
  while (!dos::TextEof(listFile)) {
    char line[kLineWidth];
    int len = 0;
    CheckIo(dos::TextReadLine(listFile, line, kLineWidth, len));
    if (FileList.Count >= kMaxEntries) {
      dos::Close(listFile);
      FatalError("Too many files to proccess!");
    }
    ++FileList.Count;
    std::memset(line + len, ' ', static_cast<size_t>(kLineWidth - len));
    TakeListLine(line);
    StoreEntry(FileList.Count);
  }
  CheckIo(dos::Close(listFile));
}

// The slots of the list's lines in name order: each file found is looked up
// by a binary search instead of a pass over every line, which keeps a load of
// a big directory close to the cost of the directory search itself. Files
// added for the directory are not in it: a search never returns a name twice.
struct NameIndex {
  int16_t slot[kMaxEntries];
  int16_t count;
};
NameIndex ListNames;

bool NameLess(int16_t a, int16_t b) { return CompareText(FileList.Slot[a].Name, FileList.Slot[b].Name) < 0; }

void IndexListNames() {
  ListNames.count = FileList.Count;
  for (int16_t i = 0; i < ListNames.count; ++i) ListNames.slot[i] = static_cast<int16_t>(i + 1);
  std::sort(ListNames.slot, ListNames.slot + ListNames.count, NameLess);
}

// Every entry of this name takes the file's date and loses its missing mark;
// false when the list names no such file.
bool MergeListed(const Text<12>& found, uint32_t packedTime) {
  const int16_t* end = ListNames.slot + ListNames.count;
  const int16_t* at = std::lower_bound(
      static_cast<const int16_t*>(ListNames.slot), end, found,
      [](int16_t slot, const Text<12>& name) { return CompareText(FileList.Slot[slot].Name, name) < 0; });
  bool matched = false;
  for (; at != end && FileList.Slot[*at].Name == found; ++at) {
    LoadEntry(*at);
    WorkEntry.Date = UnpackTime(packedTime);
    WorkEntry.Missing = 0;
    WorkEntry.Stamp = 0;
    WorkEntry.Move = 0;
    StoreEntry(*at);
    matched = true;
  }
  return matched;
}

// A file the list does not name goes at the end, not kept. Beyond the 600th
// entry such files are left out of the list (and alone on disk).
void AppendUnlisted(const Text<12>& found, uint32_t packedTime) {
  if (FileList.Count >= kMaxEntries) return;
  WorkEntry = FileEntry{};
  WorkEntry.Name = found;
  WorkEntry.Description = kNoDescription;
  WorkEntry.Date = UnpackTime(packedTime);
  ++FileList.Count;
  StoreEntry(FileList.Count);
}

void MergeDirectory() {
  const Text<255> pattern = JoinPath(CurrentFileDir, "*.*");
  dos::SearchRec rec;
  uint16_t status = dos::FindFirst(pattern, dos::kDirectory, rec);
  while (status == dos::kOk) {
    // Only plain files that may be written: directories and read-only
    // files are never merged.
    if (rec.attr == 0 || rec.attr == dos::kArchive) {
      Text<12> found = std::string_view(rec.name, strnlen(rec.name, sizeof rec.name));
      RemoveChar(found, ' ');
      RemoveChar(found, '\0');
      if (!MergeListed(found, rec.time)) AppendUnlisted(found, rec.time);
    }
    status = dos::FindNext(rec);
  }
  dos::FindClose(rec);
}

}  // namespace

void LoadList(dos::File& listFile) {
  FileList.Count = 0;
  ReadListLines(listFile);
  IndexListNames();
  MergeDirectory();
}
