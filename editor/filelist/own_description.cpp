// Ctrl-G: the description a GIF picture or an archive gives itself.
#include "editor/filelist/own_description.h"

#include <string>
#include <vector>

#include "common/file_utils.h"
#include "editor/filelist/archive_description.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/join_path.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/picture_summary.h"
#include "platform/dos/dos.h"

namespace {

// Made as the line it will be written as: the text from column 15; the
// separator after it is the list's own line end. Its description is the
// text as it came, unpadded.
FileEntry ContinuationEntry(AreaList& list, const Text<kDescriptionRoom>& text, const DateTime& stamp) {
  FileEntry e = EntryOfLine(list, std::string(14, ' ') + std::string(text.View()), stamp);
  e.Description = text;
  return e;
}

// Entry `file` takes the archive's description and the further lines
// replace its continuation lines; the read says why when it has none.
archives::ArchiveRead DescribeArchive(AreaList& list, int32_t file, const DateTime& stamp,
                                      const archives::ArchiveReadOptions& options) {
  FileEntry& e = list.At(file);
  const std::string name(OnDiskName(e));
  archives::ArchiveRead read;
  if (!NameIsSafe(name)) {
    read.reason = archives::ArchiveReason::kFileError;
    read.status = dos::kPathNotFound;
    return read;
  }
  DescriptionLines lines;
  read = ReadArchiveDescription(JoinPath(list.FileDir, name), lines, options);
  if (read.reason != archives::ArchiveReason::kFound) return read;
  const int32_t last = LastLineWith(list, file);
  const auto added = static_cast<int32_t>(lines.size()) - 1;
  if (list.Count() - (last - file) + added > kMaxEntries) {
    read.reason = archives::ArchiveReason::kTooMuch;
    return read;
  }

  e.Description = lines.front();
  std::vector<FileEntry>& entries = list.Entries;
  entries.erase(entries.begin() + file, entries.begin() + last);
  std::vector<FileEntry> continuation;
  for (size_t k = 1; k < lines.size(); ++k) continuation.push_back(ContinuationEntry(list, lines[k], stamp));
  entries.insert(entries.begin() + file, continuation.begin(), continuation.end());
  return read;
}

}  // namespace

OwnDescriptionResult OwnDescription(AreaList& list, int32_t i, const DateTime& stamp,
                                    const archives::ArchiveReadOptions& options) {
  const int32_t file = FileOfEntry(list, i);
  FileEntry& e = list.At(file);
  if (e.Missing || IsCommentLine(e)) return {file, true, {}};
  if (HasGifExtension(e.Name) && PictureSummary(e, list.FileDir)) return {file, true, {}};
  const archives::ArchiveRead read = DescribeArchive(list, file, stamp, options);
  return {file, read.reason == archives::ArchiveReason::kFound, read};
}
