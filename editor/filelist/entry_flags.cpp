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
