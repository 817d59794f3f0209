#pragma once
// Loading an area's list: FILES.BBS merged with a scan of the file directory.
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

// Reads the open list file from its start into the list (whose directories
// are set), closes it, and merges the scan of the file directory. Entries
// the load makes are dated `stamp` until a file gives them its date. A file
// the list does not name whose name matches one of the `ignore` patterns
// is left out (not added, not told as passed over); a listed one is merged
// as any other.
LoadStatus LoadList(AreaList& list, dos::File& listFile, const DateTime& stamp,
                    const std::vector<std::string>& ignore = {});
