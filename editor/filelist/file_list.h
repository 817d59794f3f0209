#pragma once
// The in-memory list of one area: 600 FileEntry slots, the working entry
// through which every operation reads and changes an entry, the second entry
// buffer, and the current area's two directories.
#include <cstdint>

#include "common/date_time.h"
#include "common/text.h"

constexpr int16_t kMaxEntries = 600;

struct FileEntry {
  Text<12> Name;  // upper case after loading; "-" first: a comment line
  Text<47> Description;
  DateTime Date;    // the file's date, or StartStamp when not found
  uint8_t Missing;  // 1: no such file when the list was loaded
  uint8_t Keep;     // 1: stays in the list at the next commit
  uint8_t Move;     // 1: the commit moves the file to another area
  uint8_t Tag;      // 1: tagged for the next block move
  uint8_t Stamp;    // 1: the commit gives the file StartStamp
};

struct FileListRecord {
  FileEntry Slot[kMaxEntries + 1];  // 1..600; slot 0 is never used
  int16_t Count;
};

extern FileListRecord FileList;
extern FileEntry WorkEntry;    // the working entry
extern FileEntry SecondEntry;  // the second entry buffer

// The current area: both end with "\", so a name is written right after.
extern Text<80> CurrentFileDir;
extern Text<80> CurrentListDir;

void LoadEntry(int16_t i);   // working entry := slot i
void StoreEntry(int16_t i);  // slot i := working entry
void LoadSecond(int16_t i);  // second buffer := slot i
void StoreSecond(int16_t i);
void SecondToWork();
void WorkToSecond();

bool IsCommentLine(const FileEntry& e);
// An entry name that may become part of a path: not empty, no "\", "/" or
// ":", and neither "." nor "..".
bool NameIsSafe(const Text<12>& name);

// Empties the list and both buffers (the start of a run, and tests).
void ResetFileList();
