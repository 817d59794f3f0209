#pragma once
// Paths made from a DOS directory and a name: the files of an area, its
// list, the files of the system directory.
#include <string_view>

#include "common/text.h"

// A directory text directly followed by a name. A directory of 80 characters
// and a name fit whole; a longer result is cut to 255 characters, which the
// file services refuse (they open paths of at most 254).
inline Text<255> JoinPath(std::string_view dir, std::string_view name) {
  Text<255> path = dir;
  path.Append(name);
  return path;
}
