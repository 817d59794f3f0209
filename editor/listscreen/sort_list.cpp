#include "editor/listscreen/sort_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/listscreen/field_editor.h"
#include "editor/shell/start_up.h"

char SortMode = 'N';

namespace {

constexpr std::string_view kPrompt = "  Sort by <N>ame, <F>iledate, or <D>escription >";
constexpr uint8_t kAnswerColumn = 49;  // just after the ">"

// Only the day counts: files of one day keep their order whatever the time.
bool LaterDay(const DateTime& a, const DateTime& b) {
  if (a.Year != b.Year) return a.Year > b.Year;
  if (a.Month != b.Month) return a.Month > b.Month;
  return a.Day > b.Day;
}

bool Greater(const FileEntry& a, const FileEntry& b) {
  switch (SortMode) {
    case 'F':
      return LaterDay(a.Date, b.Date);
    case 'D':
      return CompareText(a.Description, b.Description) > 0;
    default:
      return CompareText(a.Name, b.Name) > 0;
  }
}

}  // namespace

// A stable sort: only an entry strictly greater than another goes after it,
// so entries with equal keys keep their order. A file's continuation lines
// stay under it: the files are sorted, each with its lines.
void SortRun(int32_t lo, int32_t hi) {
  if (lo > hi) return;
  struct Lines {
    int32_t first, last;
  };
  std::vector<Lines> files;
  bool anyContinued = false;
  for (int32_t i = lo, last = 0; i <= hi; i = last + 1) {
    last = std::min(LastLineWith(i), hi);
    files.push_back({i, last});
    anyContinued = anyContinued || last > i;
  }
  auto& entries = FileList.Entries;
  const auto from = entries.begin() + (lo - 1);
  const auto to = entries.begin() + hi;
  if (!anyContinued) {
    std::stable_sort(from, to, [](const FileEntry& a, const FileEntry& b) { return Greater(b, a); });
    return;
  }
  std::stable_sort(files.begin(), files.end(), [](const Lines& a, const Lines& b) {
    return Greater(EntryAt(b.first), EntryAt(a.first));
  });
  std::vector<FileEntry> sorted;
  sorted.reserve(static_cast<size_t>(hi - lo + 1));
  for (const Lines& f : files)
    for (int32_t j = f.first; j <= f.last; ++j) sorted.push_back(std::move(EntryAt(j)));
  std::move(sorted.begin(), sorted.end(), from);
}

void SortList(Key& key) {
  Text<78> prompt = kPrompt;
  prompt.Append(Repeat<60>(' ', 60));
  PutText(1, 2, ZubSettings.SecondLineFg, ZubSettings.SecondLineBg, prompt);

  Text<1> answer("N");
  PlaceCursor(kAnswerColumn, 2);
  key = FieldEditor(answer, 1, 13);

  SortMode = 'N';
  if (answer == "f" || answer == "F") SortMode = 'F';
  if (answer == "d" || answer == "D") SortMode = 'D';
  PutText(kAnswerColumn, 2, 11, ZubSettings.SecondLineBg, std::string_view(&SortMode, 1));

  // Comment lines divide the list into runs; each run is sorted by itself.
  const int32_t count = EntryCount();
  bool seen = false;
  bool open = false;
  int32_t lo = 1;
  int32_t hi = count;
  for (int32_t i = 1; i <= count; ++i) {
    if (IsCommentLine(EntryAt(i))) {
      seen = true;
      if (open) {
        hi = i - 1;
        open = false;
        SortRun(lo, hi);
      }
    } else if (!open) {
      lo = i;
      open = true;
    }
  }
  if (seen && open) SortRun(lo, count);
  if (!seen) SortRun(lo, hi);
}
