#include "editor/filelist/file_list.h"

#include <cassert>
#include <cstring>

FileListRecord FileList;
FileEntry WorkEntry;
FileEntry SecondEntry;
Text<80> CurrentFileDir;
Text<80> CurrentListDir;

namespace {
bool InRange(int16_t i) { return i >= 1 && i <= kMaxEntries; }
}  // namespace

void LoadEntry(int16_t i) {
  assert(InRange(i));
  if (InRange(i)) WorkEntry = FileList.Slot[i];
}
void StoreEntry(int16_t i) {
  assert(InRange(i));
  if (InRange(i)) FileList.Slot[i] = WorkEntry;
}
void LoadSecond(int16_t i) {
  assert(InRange(i));
  if (InRange(i)) SecondEntry = FileList.Slot[i];
}
void StoreSecond(int16_t i) {
  assert(InRange(i));
  if (InRange(i)) FileList.Slot[i] = SecondEntry;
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
  std::memset(static_cast<void*>(&FileList), 0, sizeof FileList);
  WorkEntry = FileEntry{};
  SecondEntry = FileEntry{};
  CurrentFileDir = "";
  CurrentListDir = "";
}
