#pragma once
// The lines a file found on disk gets in its area's list when the batch mode
// adds it: the name in the standard layout (filled to column 15) and the
// description the file carries in itself, as Ctrl-G makes it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "common/text.h"
#include "editor/filelist/file_list.h"
#include "platform/archives/archives.h"

struct FoundFileLines {
  Text<47> Description;            // the first line's text, without trailing blanks
  std::vector<std::string> Lines;  // the file's line, then its continuation lines
  // The archive read, when one was tried; Unread when it failed in a way
  // that may have missed a description (DescriptionUnread): the file is
  // then better not listed yet.
  archives::ArchiveRead Read;
  bool Unread = false;
};

// For entry i, a file found that the list does not name: an archive's
// FILE_ID.DIZ or DESC.SDI gives the description and the continuation
// lines, a GIF its size; any other file an empty description. Archives are
// read as `options` say. The list is not changed.
FoundFileLines FoundFileLinesOf(const AreaList& list, int32_t i, const DateTime& stamp,
                                const archives::ArchiveReadOptions& options = {});
