#include "editor/filelist/load_list.h"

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

// Every entry of this name takes the file's date and loses its missing mark;
// false when the list names no such file.
bool MergeListed(const Text<12>& found, uint32_t packedTime) {
  bool matched = false;
  for (int16_t i = 1; i <= FileList.Count; ++i) {
    if (!(FileList.Slot[i].Name == found)) continue;
    LoadEntry(i);
    WorkEntry.Date = UnpackTime(packedTime);
    WorkEntry.Missing = 0;
    WorkEntry.Stamp = 0;
    WorkEntry.Move = 0;
    StoreEntry(i);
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
  MergeDirectory();
}
