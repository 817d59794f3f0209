// Reading a FILES.BBS line into an entry's name and description, and
// writing an entry back as a line.
#include "editor/filelist/list_line.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/text.h"
#include "editor/filelist/continuation.h"
#include "platform/dos/dos.h"

namespace {

constexpr size_t kReadWidth = 80;
constexpr size_t kNameColumns = 12;
constexpr size_t kDescriptionWidth = 47;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the first blank or tab is (the text's size when it has none). Every
// line of a list is read through here on a load and a save, so it is a plain
// loop rather than a search for either of two characters at every byte.
size_t FirstBlank(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && !IsBlank(s[i])) ++i;
  return i;
}

// A name as DOS could hold it: 1-8 characters, then perhaps a dot and at
// most 3 more; no blank, no second dot.
bool LooksLikeDosName(std::string_view name) {
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsBlank(name[i])) return false;
    if (name[i] != '.') continue;
    if (dot != std::string_view::npos) return false;
    dot = i;
  }
  const size_t base = std::min(dot, name.size());
  return base >= 1 && base <= 8 && (dot == std::string_view::npos || name.size() - dot - 1 <= 3);
}

// The name columns 1-12 give: their characters without blanks and zeros.
Text<12> ColumnsName(std::string_view line) {
  Text<12> name;
  const size_t n = std::min(line.size(), kNameColumns);
  for (size_t i = 0; i < n; ++i)
    if (line[i] != ' ' && line[i] != '\0') name.ch[name.len++] = line[i];
  return name;
}

// How a line lays out its name and description. Lines padded to column 15
// (or 14) hold the name in columns 1-12. Lines written as a name, some
// blanks and the text (`2all.zip  12/15/2010 06:34 PM`) hold the name as
// their first word: when column 13 is not blank and the first word fits
// the 12 name columns, or when columns 1-12 read as no DOS name and the
// first word does. Comment and continuation lines keep the columns.
using LineLayout = LineText::Layout;
// The 13 bits a layout keeps a name's end in; an end is at most 257 (a long
// name in quotes).
constexpr size_t kNameEndBits = 0x1FFF;

bool LongNames() { return dos::CurrentNameRule() == dos::NameRule::Long; }

size_t BlanksFrom(std::string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// Under the long-name rule: a name in double quotes at the line's start,
// or a first word too long for the name columns; false for neither.
bool LongLayout(std::string_view line, LineLayout& layout) {
  if (line.empty()) return false;
  if (line[0] == '"') {
    const size_t close = line.find('"', 1);
    if (close == std::string_view::npos || close == 1 || close - 1 > size_t{kMaxNameLength}) return false;
    if (close + 1 < line.size() && !IsBlank(line[close + 1])) return false;
    layout = {true, true, false, static_cast<uint16_t>((close + 1) & kNameEndBits),
              static_cast<uint16_t>(BlanksFrom(line, close + 1))};
    return true;
  }
  if (IsBlank(line[0]) || line[0] == '-') return false;
  const size_t wordEnd = FirstBlank(line);
  if (wordEnd <= kNameColumns || wordEnd > size_t{kMaxNameLength}) return false;
  layout = {true, false, false, static_cast<uint16_t>(wordEnd & kNameEndBits),
            static_cast<uint16_t>(BlanksFrom(line, wordEnd))};
  return true;
}

LineLayout LayoutOf(std::string_view line) {
  if (LineLayout layout; LongNames() && LongLayout(line, layout)) return layout;
  if (line.size() > kReadWidth) line = line.substr(0, kReadWidth);
  const size_t wordEnd = FirstBlank(line);
  const std::string_view word = line.substr(0, wordEnd);
  const bool fileLine = !line.empty() && !IsBlank(line[0]) && line[0] != '-';
  if (fileLine && word.size() <= kNameColumns && wordEnd < line.size()) {
    const bool column13 = line.size() > kNameColumns && line[kNameColumns] != ' ';
    if (column13 || (!LooksLikeDosName(ColumnsName(line)) && LooksLikeDosName(word))) {
      size_t start = wordEnd;
      while (start < line.size() && IsBlank(line[start])) ++start;
      return {true, false, false, static_cast<uint16_t>(wordEnd & kNameEndBits),
              static_cast<uint16_t>(start)};
    }
  }
  // Column 15, or 14 when that one holds text.
  return {false, false, false, kNameColumns,
          static_cast<uint16_t>(line.size() > 13 && line[13] != ' ' ? 13 : 14)};
}

// The bytes a line read by its first word holds its name in.
std::string_view WordName(std::string_view line, const LineLayout& layout) {
  return layout.quoted ? line.substr(1, layout.nameEnd - 2u) : line.substr(0, layout.nameEnd);
}

// What of a line is read: its first 80 columns, and a long name's
// description past them.
std::string_view ReadPart(std::string_view line, const LineLayout& layout) {
  return line.substr(0, std::max(kReadWidth, size_t{layout.descriptionStart} + kDescriptionWidth));
}

// Whether n bytes at a and b are the same. The texts compared on every save
// are a name and a description, too short for a call of memcmp to pay.
bool SameShortBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  for (; n > 0; ++a, ++b, --n)
    if (*a != *b) return false;
  return true;
}

// Whether `bytes`, with the characters a read drops from them (zeros; and
// blanks, for the name columns), read as `name`. Most lines hold the name
// itself and then blanks.
bool NameReadsAs(std::string_view bytes, bool dropBlanks, std::string_view name) {
  const auto n = name.size();
  if (bytes.size() >= n && SameShortBytes(bytes.data(), name.data(), n)) {
    size_t rest = n;
    while (rest < bytes.size() && (bytes[rest] == '\0' || (dropBlanks && bytes[rest] == ' '))) ++rest;
    if (rest == bytes.size()) return true;
  }
  int at = 0;
  for (const char c : bytes) {
    if (c == '\0' || (dropBlanks && c == ' ')) continue;
    if (static_cast<size_t>(at) == n || name[static_cast<size_t>(at)] != c) return false;
    ++at;
  }
  return static_cast<size_t>(at) == n;
}

// Whether the texts are the same once their trailing blanks are dropped:
// the same in what both hold, and the longer one blank beyond. (Where they
// differ within both, one holds a character past the other's last one.)
bool SameButTrailingBlanks(std::string_view a, std::string_view b) {
  if (a.size() < b.size()) std::swap(a, b);
  if (!SameShortBytes(a.data(), b.data(), b.size())) return false;
  return std::all_of(a.begin() + static_cast<std::ptrdiff_t>(b.size()), a.end(),
                     [](char c) { return c == ' '; });
}

}  // namespace

ListLineFields ReadListLine(std::string_view line) { return ReadListLine(line, LayoutOf(line)); }

ListLineFields ReadListLine(std::string_view line, const LineText::Layout& layout) {
  line = ReadPart(line, layout);
  ListLineFields f;
  if (layout.byWord) {
    f.Name = WordName(line, layout);
    if (f.Name.View().find('\0') != std::string_view::npos) RemoveChar(f.Name, '\0');
  } else {
    f.Name = ColumnsName(line);
  }
  const size_t from = layout.descriptionStart;
  f.Description = line.substr(std::min(line.size(), from), kDescriptionWidth);
  std::memset(f.Description.ch + f.Description.len, ' ', kDescriptionWidth - f.Description.len);
  f.Description.len = kDescriptionWidth;
  return f;
}

namespace {

LineText KeptWithLayout(LineStore& lines, std::string_view bytes, const LineLayout& layout) {
  LineText line = lines.Keep(bytes);
  line.layout = layout;
  line.layout.startsBlank = !bytes.empty() && IsBlank(bytes[0]);
  return line;
}

}  // namespace

// The line's layout is worked out once, for the read and for the line kept.
void TakeLine(AreaList& list, FileEntry& e, std::string_view line) {
  const LineLayout layout = LayoutOf(line);
  const ListLineFields f = ReadListLine(line, layout);
  e.Name = f.Name;
  e.Description = f.Description;
  e.Name.MarkAsRead();
  e.Description.MarkAsRead();
  e.FromLine = true;
  e.Line = KeptWithLayout(*list.Lines, line, layout);
}

LineText AreaList::KeepLine(std::string_view bytes) { return KeptWithLayout(*Lines, bytes, LayoutOf(bytes)); }

FileEntry EntryOfLine(AreaList& list, std::string_view line, const DateTime& date) {
  FileEntry e;
  e.Date = date;
  e.Keep = true;
  e.Missing = true;
  TakeLine(list, e, line);
  return e;
}

namespace {

// The column after a byte that starts in `column`: a tab goes on to the
// column after the next multiple of 8.
int NextColumn(char c, int column) { return c == '\t' ? (column - 1) / 8 * 8 + 9 : column + 1; }

// The index of the first byte of the line that starts past column `columns`.
size_t ShownBytes(std::string_view line, int columns) {
  size_t i = 0;
  for (int column = 1; i < line.size() && column <= columns; ++i) column = NextColumn(line[i], column);
  return i;
}

size_t LeadingBlanks(std::string_view line) {
  size_t n = 0;
  while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
  return n;
}

int ScreenColumns(int columns) { return std::clamp(columns, 80, 255); }

}  // namespace

Text<255> ShownLine(std::string_view line, int columns) {
  columns = ScreenColumns(columns);
  Text<255> shown;
  int column = 1;
  const size_t n = ShownBytes(line, columns);
  for (size_t i = 0; i < n; ++i) {
    while (shown.Length() < column - 1) shown.Append(' ');
    shown.Append(line[i] == '\t' ? ' ' : line[i]);
    column = NextColumn(line[i], column);
  }
  shown.Truncate(columns);
  return shown;
}

ShownLineText ShownText(std::string_view line, int columns) {
  columns = ScreenColumns(columns);
  int column = line.empty() ? 2 : 1;
  for (size_t i = 0; i < LeadingBlanks(line); ++i) column = NextColumn(line[i], column);
  ShownLineText t{std::min(column, columns), {}};
  const Text<255> shown = ShownLine(line, columns);
  if (shown.Length() >= t.Column) t.Shown = shown.View().substr(static_cast<size_t>(t.Column - 1));
  return t;
}

std::string WithShownText(std::string_view line, std::string_view text, int columns) {
  columns = ScreenColumns(columns);
  text = WithoutTrailingBlanks(text);
  const size_t past = ShownBytes(line, columns);
  std::string out(line.empty() ? std::string_view(" ") : line.substr(0, std::min(LeadingBlanks(line), past)));
  out += text;
  if (past < line.size()) {
    const size_t width = static_cast<size_t>(ShownText(line, columns).Column - 1) + text.size();
    if (width < static_cast<size_t>(columns)) out.append(static_cast<size_t>(columns) - width, ' ');
    out += line.substr(past);
  }
  return out;
}

bool EntryTextsAsInLine(const FileEntry& e) {
  const LineLayout& layout = e.Line.layout;
  const std::string_view line = ReadPart(e.Line.View(), layout);
  const std::string_view name = layout.byWord ? WordName(line, layout) : line.substr(0, kNameColumns);
  if (!NameReadsAs(name, !layout.byWord, e.Name)) return false;
  const std::string_view description =
      line.substr(std::min(line.size(), size_t{layout.descriptionStart}), kDescriptionWidth);
  return SameButTrailingBlanks(description, e.Description);
}

namespace {

// A line end typed into a description (Ctrl-J, Ctrl-Enter) would end the
// line when the list is read again and split the entry, a Ctrl-Z would end
// the whole list there: each is written as a blank.
void BlankLineBreaks(std::string& line) {
  for (char& c : line)
    if (c == '\n' || c == '\r' || c == '\x1A') c = ' ';
}

// The line in the standard layout: the name filled with blanks to 14
// columns, then the description; a name longer than the name columns, two
// blanks, then the description. A name the sysop did not change keeps the
// bytes it was read from.
std::string StandardLine(const FileEntry& e, bool nameAsRead) {
  std::string line(nameAsRead ? e.Line.substr(0, std::min(e.Line.size(), kNameColumns))
                              : WrittenName(e.Name));
  line.resize(std::max(line.size() + 2, size_t{14}), ' ');
  line += e.Description.View();
  BlankLineBreaks(line);
  return line;
}

// The line itself when it reads back as the entry's name and description
// (trailing blanks aside), else empty.
std::string IfReadsBack(std::string line, const FileEntry& e) {
  const ListLineFields back = ReadListLine(line);
  if (back.Name != e.Name ||
      WithoutTrailingBlanks(back.Description.View()) != WithoutTrailingBlanks(e.Description))
    return {};
  return line;
}

// The line in its author's layout: the name, the same blanks after it, the
// description; empty when it would not read back as this entry (then the
// standard layout serves).
std::string WordLine(const FileEntry& e, const LineLayout& layout, bool nameAsRead) {
  std::string line(nameAsRead ? e.Line.substr(0, layout.nameEnd) : WrittenName(e.Name));
  line += e.Line.substr(layout.nameEnd, layout.descriptionStart - layout.nameEnd);
  line += e.Description.View();
  BlankLineBreaks(line);
  return IfReadsBack(std::move(line), e);
}

// The line with its text in the column where the loaded line had it (14 or
// 15; a comment line's too), the name columns before it as read when the
// name did not change; empty when it would not read back as this entry.
std::string ColumnLine(const FileEntry& e, const LineLayout& layout, bool nameAsRead) {
  std::string line(nameAsRead ? e.Line.substr(0, std::min(e.Line.size(), kNameColumns))
                              : WrittenName(e.Name));
  // A long name does not fit before the column: the standard layout serves.
  if (line.size() >= layout.descriptionStart) return {};
  line.resize(layout.descriptionStart, ' ');
  line += e.Description.View();
  BlankLineBreaks(line);
  return IfReadsBack(std::move(line), e);
}

// A rename alone: the new name, and the rest of the line byte for byte
// from the column its text starts in when the name fits before it with a
// blank, else (a line written as a name and blanks) after the same blanks;
// empty when that would not read back as this entry.
std::string RenamedLine(const FileEntry& e, const LineLayout& layout) {
  const std::string name = WrittenName(e.Name);
  std::string line(name);
  if (e.Line.size() <= layout.descriptionStart) {
    // A line of a name alone stays one.
  } else if (name.size() < layout.descriptionStart) {
    line.resize(layout.descriptionStart, ' ');
    line += e.Line.substr(layout.descriptionStart);
  } else if (layout.byWord) {
    line += e.Line.substr(layout.nameEnd);
  } else {
    return {};
  }
  BlankLineBreaks(line);
  return IfReadsBack(std::move(line), e);
}

}  // namespace

std::string EntryLine(const FileEntry& e) {
  if (EntryUnchanged(e)) return e.Line.Copy();
  if (!e.FromLine) return StandardLine(e, false);
  // A name the sysop did not change keeps the bytes it was read from, its
  // letter case above all: a board that looks files up by the exact name
  // still finds them.
  const LineLayout& layout = e.Line.layout;
  const ListLineFields read = ReadListLine(e.Line, layout);
  const bool nameAsRead = read.Name == e.Name;
  if (!nameAsRead && WithoutTrailingBlanks(read.Description.View()) == WithoutTrailingBlanks(e.Description)) {
    // Only the name changed: the rest of the line stays, byte for byte.
    std::string renamed = RenamedLine(e, layout);
    if (!renamed.empty()) return renamed;
  }
  std::string line = layout.byWord ? WordLine(e, layout, nameAsRead) : ColumnLine(e, layout, nameAsRead);
  // The name columns of a line read by its first word hold more than the
  // name: the standard layout then takes the name alone.
  if (line.empty()) line = StandardLine(e, nameAsRead && !layout.byWord);
  // Text past the description (continued columns of a wide list) stays on
  // the line in its columns; a description that reaches them pushes it on.
  const size_t tailColumn = layout.descriptionStart + kDescriptionWidth;
  if (e.Line.size() <= tailColumn) return line;
  if (line.size() < tailColumn) {
    line.resize(tailColumn, ' ');
  } else {
    line.resize(std::max(tailColumn, WithoutTrailingBlanks(line).size()));
  }
  return line.append(e.Line.substr(tailColumn));
}

std::string WrittenName(std::string_view name) {
  const bool quote = !name.empty() && (name[0] == '"' || name.find_first_of(" \t") != std::string_view::npos);
  return quote ? "\"" + std::string(name) + "\"" : std::string(name);
}

bool NameReadsBack(std::string_view name) {
  if (name.empty() || name.size() > size_t{kMaxNameLength}) return false;
  FileEntry e;
  e.Name = name;
  e.Description = "x";
  // The whole line: a name that reads back but takes a blank of the text
  // with it (a quote at its start) does not.
  const ListLineFields back = ReadListLine(StandardLine(e, false));
  return back.Name == name && WithoutTrailingBlanks(back.Description.View()) == "x";
}

std::vector<std::string> FileLines(const AreaList& list, int32_t file) {
  std::vector<std::string> lines{EntryLine(list.At(file))};
  const EntryRange more = ContinuationLines(list, file);
  for (int32_t j = more.First; j <= more.Last; ++j) lines.push_back(EntryLine(list.At(j)));
  return lines;
}

namespace {

// Where the text past an entry's description begins in its line.
size_t TailColumn(const FileEntry& e) { return size_t{e.Line.layout.descriptionStart} + kDescriptionWidth; }

std::string_view LineTail(const FileEntry& e) {
  const std::string_view line = e.Line.View();
  return e.FromLine && line.size() > TailColumn(e) ? line.substr(TailColumn(e)) : std::string_view();
}

}  // namespace

std::string WideDescription(const FileEntry& e) {
  std::string text(e.Description.View());
  const std::string_view tail = LineTail(e);
  if (tail.empty()) return text;
  text.resize(kDescriptionWidth, ' ');
  return text.append(tail);
}

void TakeWideDescription(AreaList& list, FileEntry& e, std::string_view text) {
  const std::string_view first = text.substr(0, std::min(text.size(), kDescriptionWidth));
  // What follows the 47 columns, blanks at its end and all: a text past
  // the field's reach comes back as it was.
  const std::string_view rest = text.substr(first.size());
  const Text<47> description(WithoutTrailingBlanks(first));
  if (!(e.Description == description)) e.Description = description;
  if (WithoutTrailingBlanks(rest) == WithoutTrailingBlanks(LineTail(e))) return;
  // The line as a save would write it without what follows the
  // description, then the new text after the description's 47 columns.
  FileEntry head = e;
  if (e.FromLine) {
    const std::string_view line = e.Line.View();
    head.Line = list.KeepLine(line.substr(0, std::min(line.size(), TailColumn(e))));
  }
  std::string line = EntryLine(head);
  const size_t start = EntryUnchanged(head) ? size_t{head.Line.layout.descriptionStart}
                                            : line.size() - static_cast<size_t>(e.Description.Length());
  if (!WithoutTrailingBlanks(rest).empty()) {
    line.resize(start + kDescriptionWidth, ' ');
    line.append(rest);
  }
  TakeLine(list, e, line);
}
