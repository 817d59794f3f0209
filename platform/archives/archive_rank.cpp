// Ranking an archive member by the name it matches, and at the top before in a folder.
#include "platform/archives/archive_rank.h"

#include "platform/dos/dos_internal.h"

namespace archives::internal {

using namespace dos;
using namespace dos::internal;

int MemberRank(std::string_view path, const std::string_view* names, int nameCount) {
  while (path.starts_with("./") || path.starts_with(".\\") || path.starts_with('/') || path.starts_with('\\'))
    path.remove_prefix(path[0] == '.' ? 2 : 1);
  const size_t sep = path.find_last_of("/\\");
  const bool top = sep == std::string_view::npos;
  const std::string_view last = top ? path : path.substr(sep + 1);
  for (int i = 0; i < nameCount; ++i) {
    if (SameIgnoringCase(last, names[i])) return 2 * i + (top ? 0 : 1);
  }
  return -1;
}

}  // namespace archives::internal
