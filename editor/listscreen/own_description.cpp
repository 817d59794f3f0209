#include "editor/listscreen/own_description.h"

#include <string>
#include <vector>

#include "common/file_utils.h"
#include "console/beep.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/archive_description.h"
#include "editor/listscreen/picture_summary.h"
#include "editor/shell/start_up.h"

namespace {

// Made as the line it will be written as: the text from column 15; the
// separator after it is the list's own line end.
FileEntry ContinuationEntry(const Text<kDescriptionRoom>& text) {
  FileEntry e{};
  e.FromLine = 1;
  e.Line = std::string(14, ' ') + std::string(text.View());
  e.Description = text;
  e.Date = StartStamp;
  e.Missing = 1;
  e.Keep = 1;
  return e;
}

// The working entry, entry `file`, takes the archive's description and the
// further lines replace its continuation lines; false when it has none.
bool DescribeArchive(int32_t file) {
  if (!NameIsSafe(WorkEntry.Name)) return false;
  DescriptionLines lines;
  if (!ReadArchiveDescription(JoinPath(CurrentFileDir, WorkEntry.Name), lines)) return false;
  const int32_t last = LastLineWith(file);
  const auto added = static_cast<int32_t>(lines.size()) - 1;
  if (EntryCount() - (last - file) + added > kMaxEntries) return false;

  WorkEntry.Description = lines.front();
  StoreEntry(file);
  std::vector<FileEntry>& entries = FileList.Entries;
  entries.erase(entries.begin() + file, entries.begin() + last);
  std::vector<FileEntry> continuation;
  for (size_t k = 1; k < lines.size(); ++k) continuation.push_back(ContinuationEntry(lines[k]));
  entries.insert(entries.begin() + file, continuation.begin(), continuation.end());
  return true;
}

}  // namespace

int32_t OwnDescription(int32_t i) {
  const int32_t file = FileOfEntry(i);
  LoadEntry(file);
  if (WorkEntry.Missing != 0 || IsCommentLine(WorkEntry)) return file;
  if (HasGifExtension(WorkEntry.Name)) {
    PictureSummary();
    StoreEntry(file);
  } else if (!DescribeArchive(file)) {
    Beep();
  }
  return file;
}
