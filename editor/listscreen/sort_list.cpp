#include "editor/listscreen/sort_list.h"

#include "common/text.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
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

bool IsCommentAt(int16_t i) {
  LoadEntry(i);
  return IsCommentLine(WorkEntry);
}

}  // namespace

// An exchange sort that always makes all its passes; only a strictly
// greater entry moves, so entries with equal keys keep their order.
void SortRun(int16_t lo, int16_t hi) {
  if (lo > hi) return;
  for (int pass = lo; pass <= hi; ++pass) {
    for (int16_t j = lo; j < hi; ++j) {
      LoadEntry(j);
      LoadSecond(static_cast<int16_t>(j + 1));
      if (Greater(WorkEntry, SecondEntry)) {
        StoreSecond(j);
        StoreEntry(static_cast<int16_t>(j + 1));
      }
    }
  }
}

void SortList(int16_t& key) {
  Text<78> prompt = kPrompt;
  prompt.Append(Repeat<60>(' ', 60));
  PutText(1, 2, ZubSettings.SecondLineFg, ZubSettings.SecondLineBg, prompt);

  Text<1> answer("N");
  PlaceCursor(kAnswerColumn, 2);
  FieldEditor(answer, 1, 13, key);

  SortMode = 'N';
  if (answer == "f" || answer == "F") SortMode = 'F';
  if (answer == "d" || answer == "D") SortMode = 'D';
  PutText(kAnswerColumn, 2, 11, ZubSettings.SecondLineBg, std::string_view(&SortMode, 1));

  // Comment lines divide the list into runs; each run is sorted by itself.
  const int16_t count = FileList.Count;
  bool seen = false;
  bool open = false;
  int16_t lo = 1;
  int16_t hi = count;
  for (int16_t i = 1; i <= count; ++i) {
    if (IsCommentAt(i)) {
      seen = true;
      if (open) {
        hi = static_cast<int16_t>(i - 1);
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
