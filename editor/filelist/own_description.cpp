// Ctrl-G: the description a GIF picture or an archive gives itself.
#include "editor/filelist/own_description.h"

#include <array>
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

// The column the list's own continuation lines start their text in, the
// most common one; 15 when the list has none. One pass: a line that starts
// like a continuation line is one when the line before its run is a file's.
int ContinuationColumn(const AreaList& list) {
  std::array<int32_t, 81> seen{};
  bool afterFile = false;
  for (const FileEntry& e : list.Entries) {
    if (!StartsLikeContinuation(e)) {
      afterFile = IsFileLine(e);
      continue;
    }
    if (!afterFile) continue;
    const ShownLineText t = ShownText(e.Line);
    if (!t.Shown.Empty()) ++seen[static_cast<size_t>(t.Column)];
  }
  int column = 15;
  for (int c = 2; c <= 80; ++c)
    if (seen[static_cast<size_t>(c)] > seen[static_cast<size_t>(column)]) column = c;
  return column;
}

// Made as the line it will be written as: the text from `column`; the
// separator after it is the list's own line end. Its description is the
// text as it came, unpadded, and stands for the line: the line is written
// as made.
FileEntry ContinuationEntry(AreaList& list, const Text<kDescriptionRoom>& text, int column,
                            const DateTime& stamp) {
  FileEntry e =
      EntryOfLine(list, std::string(static_cast<size_t>(column - 1), ' ') + std::string(text.View()), stamp);
  e.Description = text;
  e.Description.MarkAsRead();
  return e;
}

// The file's line takes the description whole: the name and blanks before
// the old text as they stood, then the new text, and nothing of the old
// text past it (a wide list's columns past the 47th). When such a line
// would read back otherwise, the description alone changes.
void TakeDescription(AreaList& list, FileEntry& e, const Text<kDescriptionRoom>& text) {
  const Text<47> description = text;
  if (e.FromLine && e.Line.size() > e.Line.layout.descriptionStart + size_t{47}) {
    std::string line(e.Line.substr(0, e.Line.layout.descriptionStart));
    line += description.View();
    const ListLineFields back = ReadListLine(line);
    if (back.Name == e.Name && WithoutTrailingBlanks(back.Description.View()) == description.View()) {
      TakeLine(list, e, line);
      return;
    }
  }
  e.Description = description;
}

// How many lines of a written description entry `file` holds: its own and
// its continuation lines, unless its text is the placeholder or nothing.
int32_t WrittenLines(const AreaList& list, int32_t file, int32_t last) {
  const FileEntry& e = list.At(file);
  if (HasPlaceholder(e)) return 0;
  if (WithoutTrailingBlanks(e.Description.View()).empty() && last == file) return 0;
  return last - file + 1;
}

// Entry `file` takes the archive's description and the further lines
// replace its continuation lines; the read says why when it has none.
archives::ArchiveRead DescribeArchive(AreaList& list, int32_t file, const DateTime& stamp,
                                      const archives::ArchiveReadOptions& options, int32_t& replaced) {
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

  replaced = WrittenLines(list, file, last);
  const int column = lines.size() > 1 ? ContinuationColumn(list) : 15;
  TakeDescription(list, e, lines.front());
  std::vector<FileEntry>& entries = list.Entries;
  entries.erase(entries.begin() + file, entries.begin() + last);
  std::vector<FileEntry> continuation;
  for (size_t k = 1; k < lines.size(); ++k)
    continuation.push_back(ContinuationEntry(list, lines[k], column, stamp));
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
  int32_t replaced = 0;
  const archives::ArchiveRead read = DescribeArchive(list, file, stamp, options, replaced);
  return {file, read.reason == archives::ArchiveReason::kFound, read, replaced};
}
