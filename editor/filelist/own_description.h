#pragma once
// Ctrl-G: the description a file carries in itself. A GIF picture's size goes
// before its description; an archive's own FILE_ID.DIZ, else DESC.SDI,
// becomes its description and its continuation lines.
#include <cstdint>

#include "common/date_time.h"
#include "editor/filelist/file_list.h"
#include "platform/archives/archives.h"

struct OwnDescriptionResult {
  int32_t File;    // the file's entry
  bool Described;  // false: nothing could be read, nothing changed
  // The archive read, when one was tried: why no description came.
  archives::ArchiveRead Read;
  // How many lines of a description the sysop or the list's author wrote
  // (its own line and its continuation lines) the archive's replaced; 0
  // when it replaced the placeholder or nothing.
  int32_t Replaced = 0;
};

// Ctrl-G on entry i, or on the file whose continuation line entry i is. A
// comment line or a missing file is left alone (and counts as described).
// A file named .GIF that is a GIF picture gets its size; any other file is
// read as an archive, as `options` say. Continuation lines made are dated
// `stamp` and start their text in the column the list's own continuation
// lines use most (15 when it has none).
OwnDescriptionResult OwnDescription(AreaList& list, int32_t i, const DateTime& stamp,
                                    const archives::ArchiveReadOptions& options = {});
