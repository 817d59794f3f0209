#include "editor/filelist/file_list.h"

#include <cassert>

FileListRecord FileList;
FileEntry WorkEntry;
FileEntry SecondEntry;
Text<80> CurrentFileDir;
Text<80> CurrentListDir;

namespace {
bool InRange(int32_t i) { return i >= 1 && i <= EntryCount(); }
FileEntry& Slot(int32_t i) { return FileList.Entries[static_cast<size_t>(i - 1)]; }
}  // namespace

int32_t EntryCount() { return static_cast<int32_t>(FileList.Entries.size()); }

FileEntry& EntryAt(int32_t i) {
  assert(InRange(i));
  return Slot(i);
}

void AppendEntry(const FileEntry& e) {
  assert(EntryCount() < kMaxEntries);
  FileList.Entries.push_back(e);
}

void InsertEntry(int32_t i, const FileEntry& e) {
  assert(i >= 1 && i <= EntryCount() + 1 && EntryCount() < kMaxEntries);
  FileList.Entries.insert(FileList.Entries.begin() + (i - 1), e);
}

void LoadEntry(int32_t i) {
  assert(InRange(i));
  if (InRange(i)) WorkEntry = Slot(i);
}
void StoreEntry(int32_t i) {
  assert(InRange(i));
  if (InRange(i)) Slot(i) = WorkEntry;
}
void LoadSecond(int32_t i) {
  assert(InRange(i));
  if (InRange(i)) SecondEntry = Slot(i);
}
void StoreSecond(int32_t i) {
  assert(InRange(i));
  if (InRange(i)) Slot(i) = SecondEntry;
}
void SecondToWork() { WorkEntry = SecondEntry; }
void WorkToSecond() { SecondEntry = WorkEntry; }

bool IsCommentLine(const FileEntry& e) { return e.Name.At(1) == '-'; }

bool NameIsSafe(const Text<12>& name) {
  if (name.Empty() || name == "." || name == "..") return false;
  for (int i = 1; i <= name.Length(); ++i) {
    const char c = name.At(i);
    if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
  }
  return true;
}

void ResetFileList() {
  FileList = FileListRecord{};
  WorkEntry = FileEntry{};
  SecondEntry = FileEntry{};
  CurrentFileDir = "";
  CurrentListDir = "";
}
