#include "editor/filelist/list_line.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "editor/filelist/continuation.h"

namespace {

constexpr size_t kReadWidth = 80;
constexpr size_t kNameColumns = 12;
constexpr size_t kDescriptionWidth = 47;

// Where the description starts (0-based): column 15, or 14 when that one
// holds text.
size_t DescriptionStart(std::string_view line) { return line.size() > 13 && line[13] != ' ' ? 13 : 14; }

}  // namespace

ListLineFields ReadListLine(std::string_view line) {
  if (line.size() > kReadWidth) line = line.substr(0, kReadWidth);
  ListLineFields f;
  f.Name = line.substr(0, std::min(line.size(), kNameColumns));
  UpcaseLetters(f.Name);
  RemoveChar(f.Name, ' ');
  RemoveChar(f.Name, '\0');
  const size_t from = DescriptionStart(line);
  f.Description = line.substr(std::min(line.size(), from), kDescriptionWidth);
  while (f.Description.Length() < static_cast<int>(kDescriptionWidth)) f.Description.Append(' ');
  return f;
}

void TakeLine(FileEntry& e, std::string line) {
  const ListLineFields f = ReadListLine(line);
  e.Name = f.Name;
  e.Description = f.Description;
  e.FromLine = true;
  e.Line = std::move(line);
}

FileEntry EntryOfLine(std::string line, const DateTime& date) {
  FileEntry e;
  e.Date = date;
  e.Keep = true;
  e.Missing = true;
  TakeLine(e, std::move(line));
  return e;
}

namespace {

constexpr int kScreenColumns = 80;

// The column after a byte that starts in `column`: a tab goes on to the
// column after the next multiple of 8.
int NextColumn(char c, int column) { return c == '\t' ? (column - 1) / 8 * 8 + 9 : column + 1; }

// The index of the first byte of the line that starts past column 80.
size_t ShownBytes(std::string_view line) {
  size_t i = 0;
  for (int column = 1; i < line.size() && column <= kScreenColumns; ++i) column = NextColumn(line[i], column);
  return i;
}

size_t LeadingBlanks(std::string_view line) {
  size_t n = 0;
  while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
  return n;
}

}  // namespace

Text<80> ShownLine(std::string_view line) {
  Text<80> shown;
  int column = 1;
  const size_t n = ShownBytes(line);
  for (size_t i = 0; i < n; ++i) {
    while (shown.Length() < column - 1) shown.Append(' ');
    shown.Append(line[i] == '\t' ? ' ' : line[i]);
    column = NextColumn(line[i], column);
  }
  return shown;
}

ShownLineText ShownText(std::string_view line) {
  int column = line.empty() ? 2 : 1;
  for (size_t i = 0; i < LeadingBlanks(line); ++i) column = NextColumn(line[i], column);
  ShownLineText t{std::min(column, kScreenColumns), {}};
  const Text<80> shown = ShownLine(line);
  if (shown.Length() >= t.Column) t.Shown = shown.View().substr(static_cast<size_t>(t.Column - 1));
  return t;
}

std::string WithShownText(std::string_view line, std::string_view text) {
  text = WithoutTrailingBlanks(text);
  const size_t past = ShownBytes(line);
  std::string out(line.empty() ? std::string_view(" ") : line.substr(0, std::min(LeadingBlanks(line), past)));
  out += text;
  if (past < line.size()) {
    const size_t width = static_cast<size_t>(ShownText(line).Column - 1) + text.size();
    if (width < static_cast<size_t>(kScreenColumns))
      out.append(static_cast<size_t>(kScreenColumns) - width, ' ');
    out += line.substr(past);
  }
  return out;
}

bool EntryUnchanged(const FileEntry& e) {
  if (!e.FromLine) return false;
  const ListLineFields loaded = ReadListLine(e.Line);
  return e.Name == loaded.Name &&
         WithoutTrailingBlanks(e.Description) == WithoutTrailingBlanks(loaded.Description.View());
}

std::string EntryLine(const FileEntry& e) {
  if (EntryUnchanged(e)) return e.Line;
  // A name the sysop did not change keeps the bytes it was read from, its
  // letter case above all: a board that looks files up by the exact name
  // still finds them.
  const bool nameAsRead = e.FromLine && ReadListLine(e.Line).Name == e.Name;
  std::string line =
      nameAsRead ? e.Line.substr(0, std::min(e.Line.size(), kNameColumns)) : std::string(e.Name.View());
  line.resize(14, ' ');
  line += e.Description.View();
  // A line end typed into a description (Ctrl-J, Ctrl-Enter) would end the
  // line when the list is read again and split the entry, a Ctrl-Z would end
  // the whole list there: each is written as a blank.
  for (char& c : line)
    if (c == '\n' || c == '\r' || c == '\x1A') c = ' ';
  if (!e.FromLine) return line;
  // Text past the description (continued columns of a wide list) stays on
  // the line in its columns; a description that reaches them pushes it on.
  const size_t tailColumn = DescriptionStart(e.Line) + kDescriptionWidth;
  if (e.Line.size() <= tailColumn) return line;
  if (line.size() < tailColumn) {
    line.resize(tailColumn, ' ');
  } else {
    line.resize(std::max(tailColumn, WithoutTrailingBlanks(line).size()));
  }
  return line + e.Line.substr(tailColumn);
}

std::vector<std::string> FileLines(const AreaList& list, int32_t file) {
  std::vector<std::string> lines{EntryLine(list.At(file))};
  const EntryRange more = ContinuationLines(list, file);
  for (int32_t j = more.First; j <= more.Last; ++j) lines.push_back(EntryLine(list.At(j)));
  return lines;
}

Text<255> JoinPath(std::string_view dir, std::string_view name) {
  Text<255> path = dir;
  path.Append(name);
  return path;
}
