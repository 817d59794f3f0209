#pragma once
// The in-memory list of one area: its entries (growing with the list, up to
// kMaxEntries), the working entry through which every operation reads and
// changes an entry, the second entry buffer, and the current area's two
// directories. Entries are numbered from 1.
#include <cstdint>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "common/text.h"

constexpr int32_t kMaxEntries = 65535;

struct FileEntry {
  Text<12> Name;  // upper case after loading; "-" first: a comment line
  Text<47> Description;
  DateTime Date;    // the file's date, or StartStamp when not found
  uint8_t Missing;  // 1: no such file when the list was loaded
  uint8_t Keep;     // 1: stays in the list at the next commit
  uint8_t Move;     // 1: the commit moves the file to another area
  uint8_t Tag;      // 1: tagged for the next block move
  uint8_t Stamp;    // 1: the commit gives the file StartStamp
  // The line of FILES.BBS the entry was loaded from, whole and without its
  // line end, and that line end (empty for a last line without one). An
  // entry made in zub (a file found on disk, a new comment line) has
  // FromLine 0 and neither.
  uint8_t FromLine;
  Text<2> LineEnd;
  std::string Line;
};

// How the list file was laid out, so that a save keeps it so.
struct ListForm {
  Text<2> LineEnd{"\r\n"};    // for new lines: the end of the file's first line
  bool LastLineOpen = false;  // the file's last line had no line end
  std::string Tail;           // a Ctrl-Z that ended the text, and what followed it
};

struct FileListRecord {
  std::vector<FileEntry> Entries;  // entry i is Entries[i - 1]
  ListForm Form;
};

extern FileListRecord FileList;
extern FileEntry WorkEntry;    // the working entry
extern FileEntry SecondEntry;  // the second entry buffer

// The current area: both end with "\", so a name is written right after.
extern Text<80> CurrentFileDir;
extern Text<80> CurrentListDir;

int32_t EntryCount();
FileEntry& EntryAt(int32_t i);  // 1 <= i <= EntryCount()
void AppendEntry(const FileEntry& e);
// e becomes entry i; the entries from i on move one place down.
void InsertEntry(int32_t i, const FileEntry& e);

void LoadEntry(int32_t i);   // working entry := entry i
void StoreEntry(int32_t i);  // entry i := working entry
void LoadSecond(int32_t i);  // second buffer := entry i
void StoreSecond(int32_t i);
void SecondToWork();
void WorkToSecond();

bool IsCommentLine(const FileEntry& e);
// An entry name that may become part of a path: not empty, no "\", "/" or
// ":", and neither "." nor "..".
bool NameIsSafe(const Text<12>& name);

// Empties the list and both buffers (the start of a run, and tests).
void ResetFileList();
