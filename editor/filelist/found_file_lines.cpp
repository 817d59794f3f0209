// The lines the batch mode adds for a found file: its name line and its own description.
#include "editor/filelist/found_file_lines.h"

#include "editor/filelist/archive_description.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/own_description.h"

FoundFileLines FoundFileLinesOf(const AreaList& list, int32_t i, const DateTime& stamp,
                                const archives::ArchiveReadOptions& options) {
  // The file on its own, in a list of its area's directories, so that its
  // description's lines come right after it.
  AreaList alone;
  alone.FileDir = list.FileDir;
  alone.ListDir = list.ListDir;
  FileEntry e = list.At(i);
  e.Description = "";
  alone.Append(std::move(e));
  const OwnDescriptionResult r = OwnDescription(alone, 1, stamp, options);
  FileEntry& file = alone.At(1);
  file.Description = WithoutTrailingBlanks(file.Description);
  return {file.Description, FileLines(alone, 1), r.Read, !r.Described && DescriptionUnread(r.Read.reason)};
}
