#include "editor/filelist/list_line.h"

namespace {

constexpr size_t kReadWidth = 80;
constexpr size_t kNameColumns = 12;
constexpr size_t kDescriptionWidth = 47;

// Where the description starts (0-based): column 15, or 14 when that one
// holds text.
size_t DescriptionStart(std::string_view line) { return line.size() > 13 && line[13] != ' ' ? 13 : 14; }

std::string_view WithoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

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

bool EntryUnchanged(const FileEntry& e) {
  if (e.FromLine == 0) return false;
  const ListLineFields loaded = ReadListLine(e.Line);
  return e.Name == loaded.Name &&
         WithoutTrailingBlanks(e.Description) == WithoutTrailingBlanks(loaded.Description.View());
}

std::string EntryLine(const FileEntry& e) {
  if (EntryUnchanged(e)) return e.Line;
  std::string line(e.Name.View());
  line.resize(14, ' ');
  line += e.Description.View();
  // A line end typed into a description (Ctrl-J, Ctrl-Enter) would end the
  // line when the list is read again and split the entry, a Ctrl-Z would end
  // the whole list there: each is written as a blank.
  for (char& c : line)
    if (c == '\n' || c == '\r' || c == '\x1A') c = ' ';
  if (e.FromLine == 0) return line;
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

Text<255> JoinPath(std::string_view dir, std::string_view name) {
  Text<255> path = dir;
  path.Append(name);
  return path;
}
