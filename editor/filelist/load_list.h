#pragma once
// Loading an area's list: FILES.BBS merged with a scan of the file directory.
#include <cstdint>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "editor/filelist/file_list.h"
#include "platform/dos/dos.h"

enum class LoadStatus {
  Loaded,
  // The list holds more lines than kMaxEntries: the first are read, the
  // file is closed, and the list is marked TooLong (it may not be saved).
  TooManyFiles,
  ReadFailed,  // a read of the list file failed (the file is closed)
  // The list is loaded, but its file directory could not be searched (not
  // there, or not readable): every listed file is missing.
  DirectoryUnread,
};

// What a load takes from the file directory beyond the files' names.
struct LoadTakes {
  // Each file's status (its date, whether it is read-only, that it is a
  // plain file). Without it the directory's names alone are read, no file
  // is looked at: every name counts as a plain file, dated `stamp`, not
  // read-only; for a reader that shows a few of them and looks at those.
  bool Stats = true;
  // When given (with Stats): each entry's file size, by entry number (index
  // 0 unused), from the same stats; 0 for a file not found.
  std::vector<int32_t>* Sizes = nullptr;
};

// Reads the open list file from its start into the list (whose directories
// are set), closes it, and merges the scan of the file directory. Entries
// the load makes are dated `stamp` until a file gives them its date. A file
// the list does not name whose name matches one of the `ignore` patterns
// is left out (not added, not told as passed over); a listed one is merged
// as any other.
LoadStatus LoadList(AreaList& list, dos::File& listFile, const DateTime& stamp,
                    const std::vector<std::string>& ignore = {}, const LoadTakes& takes = {});
