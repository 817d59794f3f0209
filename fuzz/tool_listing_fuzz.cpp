// The listings of the archivers zub runs, as any text: the first byte picks
// the archiver, the rest is its listing.
#include <string_view>
#include <vector>

#include "fuzz/fuzz_tree.h"
#include "platform/archives/tool_listing.h"

using namespace archives::internal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<ListedMember> members;
  switch (data[0] % 6) {
    case 0:
      ParseLsarListing(text, members);
      break;
    case 1:
      ParseSevenZipListing(text, false, members);
      break;
    case 2:
      ParseSevenZipListing(text, true, members);
      break;
    case 3:
      ParseArjListing(text, members);
      break;
    case 4:
      ParseNomarchListing(text, members);
      break;
    default:
      ParseArcListing(text, members);
      break;
  }
  for (const ListedMember& m : members) {
    Require(m.size >= -1 && m.crc >= -1 && m.crc <= (m.crc16 ? 0xFFFF : 0xFFFFFFFF));
    Require(m.path.size() <= text.size());
  }
  return 0;
}
