#pragma once
// zub --dupes: the files that stand in more than one area (one name in any
// letter case) and the files of one content under any names (one size, then
// one SHA-256; only files of a size another file has are read). The
// checksums are cached in the system directory (checksum_cache.h).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/text.h"
#include "editor/filelist/board.h"
#include "editor/filelist/entry_name.h"

struct DupeFile {
  int Slot = 0;
  NameText Name;  // as on disk
  int64_t Size = 0;
};

struct DupesFound {
  // Each group in the catalogue's order: first the names found in several
  // areas, by name, then the contents found under several names, by size.
  std::vector<std::vector<DupeFile>> Groups;
  int FilesRead = 0;    // checksummed this run (the others came from the cache)
  bool Failed = false;  // an area, a file or the cache could not be read or written
};

// Finds the dupes of the areas in `slots`; problems go to `err` as
// "zub: ...". The cache is read first and written anew at the end.
DupesFound FindDupes(const Board& board, const std::vector<int>& slots, std::FILE* err);

// Prints the groups as "dupe<TAB>AREA<TAB>NAME<TAB>SIZE", a blank line
// between groups; the exit code: 0 none, 1 some, 2 after an error.
int PrintDupes(const Board& board, const DupesFound& found, std::FILE* out);
