// What the listings of the archivers say of a member's length: a length
// below zero, which a damaged or hostile archive can make an archiver print,
// is no length at all.
#include "platform/archives/tool_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using archives::internal::ListedMember;

struct SizeCase {
  const char* what;
  std::string listing;
  bool lsar;  // else 7z's
  long long size;
};

std::string Lsar(const std::string& size) {
  return "{\"lsarFormatVersion\": 2, \"lsarContents\": [{\"XADFileName\": \"FILE_ID.DIZ\", "
         "\"XADIndex\": 0, \"XADFileSize\": " +
         size + "}]}";
}

std::string SevenZip(const std::string& size) { return "Path = FILE_ID.DIZ\nSize = " + size + "\n\n"; }

TEST(ToolListingTest, AListedLengthBelowZeroIsNoLength) {
  const SizeCase cases[] = {
      {"lsar, a length", Lsar("1234"), true, 1234},
      {"lsar, minus one", Lsar("-1"), true, -1},
      {"lsar, far below zero", Lsar("-1632152871"), true, -1},
      {"lsar, the least number", Lsar("-9223372036854775808"), true, -1},
      {"7z, a length", SevenZip("1234"), false, 1234},
      {"7z, below zero", SevenZip("-1632152871"), false, -1},
  };
  for (const SizeCase& c : cases) {
    std::vector<ListedMember> members;
    if (c.lsar) {
      archives::internal::ParseLsarListing(c.listing, members);
    } else {
      archives::internal::ParseSevenZipListing(c.listing, false, members);
    }
    ASSERT_EQ(members.size(), 1u) << c.what;
    EXPECT_EQ(members[0].path, "FILE_ID.DIZ") << c.what;
    EXPECT_EQ(members[0].size, c.size) << c.what;
  }
}

}  // namespace
