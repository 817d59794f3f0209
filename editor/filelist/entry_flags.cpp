// Toggling an entry's keep, move and stamp flags, and keeping a newly described file.
#include "editor/filelist/entry_flags.h"

void ToggleKeep(FileEntry& e) {
  e.Keep = !e.Keep;
  if (e.Keep) e.Move = false;
}

bool ToggleMove(FileEntry& e) {
  if (IsListFileName(e.Name) || e.Missing) return false;
  e.Move = !e.Move;
  if (e.Move) e.Keep = false;
  return true;
}

void ToggleStamp(FileEntry& e) { e.Stamp = !e.Stamp; }

void ToggleTag(FileEntry& e) { e.Tag = !e.Tag; }

bool IsNewFile(const FileEntry& e) { return !e.FromLine && !e.Name.Empty() && !IsCommentLine(e); }

bool KeepDescribedFile(FileEntry& e) {
  if (!IsNewFile(e) || e.Keep || e.Move) return false;
  e.Keep = true;
  return true;
}
