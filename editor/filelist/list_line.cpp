#include "editor/filelist/list_line.h"

Text<61> ListLine(const FileEntry& e) {
  Text<61> line = e.Name;
  while (line.Length() < 14) line.Append(' ');
  line.Append(e.Description);
  // A line end typed into a description (Ctrl-J, Ctrl-Enter) would end the
  // line when the list is read again and split the entry: it is written as
  // a blank.
  for (int i = 0; i < line.len; ++i)
    if (line.ch[i] == '\n' || line.ch[i] == '\r') line.ch[i] = ' ';
  return line;
}

Text<255> JoinPath(std::string_view dir, std::string_view name) {
  Text<255> path = dir;
  path.Append(name);
  return path;
}
