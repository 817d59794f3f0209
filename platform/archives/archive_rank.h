#pragma once
// Which member of an archive is chosen among those of the names asked for.
#include <string_view>

namespace archives::internal {

// The rank of a regular member at `path` among names[0, nameCount) (lower is
// better), or -1 when its last path component is none of them. "/" and "\"
// both separate; "./" and a leading "/" are left aside. An earlier name wins,
// and for one name a member in the top folder wins over one further down.
int MemberRank(std::string_view path, const std::string_view* names, int nameCount);

}  // namespace archives::internal
