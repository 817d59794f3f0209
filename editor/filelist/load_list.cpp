#include "editor/filelist/load_list.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"
#include "editor/shell/start_up.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr const char* kNoDescription = "*** No Description! ***";

// Every line becomes an entry that keeps the line's bytes and line end; the
// file's own form (its line ends, a last line without one, a Ctrl-Z and what
// follows it) is kept for the save.
void ReadListLines(dos::File& listFile) {
  std::string line;
  std::string end;
  bool first = true;
  while (!dos::TextEof(listFile)) {
    CheckIo(dos::TextReadLine(listFile, line, end));
    if (EntryCount() >= kMaxEntries) {
      dos::Close(listFile);
      FatalError("Too many files to proccess!");
    }
    FileEntry e = EntryOfLine(std::move(line));
    e.LineEnd = end;
    if (first && !end.empty()) FileList.Form.LineEnd = end;
    first = false;
    FileList.Form.LastLineOpen = end.empty();
    FileList.Entries.push_back(std::move(e));
  }
  CheckIo(dos::TextReadRest(listFile, FileList.Form.Tail));
  CheckIo(dos::Close(listFile));
}

// The entries of the list's lines in name order: each file found is looked
// up by a binary search instead of a pass over every line, which keeps a
// load of a big directory close to the cost of the directory search itself.
// A file's continuation lines name no file and are left out. Files added for
// the directory are not in it: a search never returns a name twice.
std::vector<int32_t> ListNames;

bool NameLess(int32_t a, int32_t b) { return CompareText(EntryAt(a).Name, EntryAt(b).Name) < 0; }

void IndexListNames() {
  ListNames.clear();
  for (int32_t i = 1; i <= EntryCount(); i = LastLineWith(i) + 1) ListNames.push_back(i);
  std::sort(ListNames.begin(), ListNames.end(), NameLess);
}

// Every entry of this name takes the file's date and loses its missing mark;
// false when the list names no such file.
bool MergeListed(const Text<12>& found, uint32_t packedTime) {
  auto at = std::lower_bound(ListNames.begin(), ListNames.end(), found, [](int32_t i, const Text<12>& name) {
    return CompareText(EntryAt(i).Name, name) < 0;
  });
  bool matched = false;
  for (; at != ListNames.end() && EntryAt(*at).Name == found; ++at) {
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

// A file the list does not name goes at the end, not kept. Beyond the last
// entry the list can hold such files are left out of it (and alone on disk).
void AppendUnlisted(const Text<12>& found, uint32_t packedTime) {
  if (EntryCount() >= kMaxEntries) return;
  WorkEntry = FileEntry{};
  WorkEntry.Name = found;
  WorkEntry.Description = kNoDescription;
  WorkEntry.Date = UnpackTime(packedTime);
  AppendEntry(WorkEntry);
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
  FileList = FileListRecord{};
  ReadListLines(listFile);
  IndexListNames();
  MergeDirectory();
}
