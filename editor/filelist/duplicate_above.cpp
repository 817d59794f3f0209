// Ctrl-D: copying the description of the entry above and advancing its disk number.
#include "editor/filelist/duplicate_above.h"

#include "editor/filelist/continuation.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AdvanceDiskNumber(Text<47>& d) {
  const size_t found = d.View().find('[');
  if (found == std::string_view::npos) return;
  const int p = static_cast<int>(found) + 1;

  int digits = 0;
  if (d.At(p + 2) == '/') {
    digits = 1;
  } else if (d.At(p + 3) == '/') {
    digits = 2;
  }
  if (digits == 0) return;

  int n = 0;
  for (int i = p + 1; i <= p + digits; ++i) {
    if (!IsDigit(d.At(i))) return;
    n = n * 10 + (d.At(i) - '0');
  }
  ++n;

  // A number that gains a digit takes one more place: the "[" is doubled
  // and the digits written over it and the old number.
  if (n == 10 || n == 100) {
    Text<48> wider = d.View().substr(0, static_cast<size_t>(p));
    wider.Append(d.View().substr(static_cast<size_t>(p - 1)));
    d = wider;
  }
  char text[3];
  int len = 0;
  if (n >= 100) text[len++] = static_cast<char>('0' + n / 100);
  if (n >= 10) text[len++] = static_cast<char>('0' + n / 10 % 10);
  text[len++] = static_cast<char>('0' + n % 10);
  for (int i = 0; i < len && p + i < d.Length(); ++i) d.ch[p + i] = text[i];
}

bool DuplicateAbove(AreaList& list, int32_t cur) {
  if (cur <= 1 || IsContinuationLine(list, cur)) return false;
  Text<47> d = list.At(FileOfEntry(list, cur - 1)).Description;
  AdvanceDiskNumber(d);
  list.At(cur).Description = d;
  return true;
}
