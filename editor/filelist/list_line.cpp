#include "editor/filelist/list_line.h"

Text<61> ListLine(const FileEntry& e) {
  Text<61> line = e.Name;
  while (line.Length() < 14) line.Append(' ');
  line.Append(e.Description);
  return line;
}

Text<255> JoinPath(std::string_view dir, std::string_view name) {
  Text<255> path = dir;
  path.Append(name);
  return path;
}
