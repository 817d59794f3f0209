// Shell glob patterns over file names, and the patterns of a setting's value.
#include "common/name_glob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct GlobCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class NameGlob : public ::testing::TestWithParam<GlobCase> {};

TEST_P(NameGlob, MatchesTheWholeNameLetterCaseAside) {
  EXPECT_EQ(GlobMatches(GetParam().pattern, GetParam().name), GetParam().matches)
      << GetParam().pattern << " " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, NameGlob,
    ::testing::Values(
        // Plain text: the whole name, a-z in any case.
        GlobCase{"README.md", "readme.MD", true}, GlobCase{"README.md", "README.mdx", false},
        GlobCase{"README", "README.md", false}, GlobCase{"", "", true}, GlobCase{"", "a", false},
        // "*": any run, the empty one too, and a second try after a false start.
        GlobCase{"*.txt", "notes.TXT", true}, GlobCase{"*.txt", ".txt", true},
        GlobCase{"*.txt", "notes.txt.zip", false}, GlobCase{"README.*", "README.", true},
        GlobCase{"README.*", "READMEmd", false}, GlobCase{"*a*b*", "xxaxxbxx", true},
        GlobCase{"*ab", "aab", true}, GlobCase{"*ab", "abac", false}, GlobCase{"**", "", true},
        GlobCase{"a*b*c", "abcbc", true}, GlobCase{"a*b*c", "abcb", false},
        // "?": exactly one byte (a byte of a UTF-8 name too).
        GlobCase{"file?.zip", "FILE1.ZIP", true}, GlobCase{"file?.zip", "file.zip", false},
        GlobCase{"gr??n.zip", "Gr\xC3\xBCn.zip", true},
        // Bracket expressions: members, ranges, the complement, case.
        GlobCase{"[abc]*", "Bee", true}, GlobCase{"[abc]*", "dee", false},
        GlobCase{"disk[0-9].arj", "DISK7.ARJ", true}, GlobCase{"disk[0-9].arj", "diskA.arj", false},
        GlobCase{"[!0-9]*", "9lives", false}, GlobCase{"[^0-9]*", "lives", true},
        GlobCase{"[a-z]x", "Qx", true}, GlobCase{"[]]", "]", true}, GlobCase{"[!]]", "]", false},
        // A "[" without its "]" is itself; "\" takes the next character.
        GlobCase{"a[b", "a[b", true}, GlobCase{"a[b", "ab", false}, GlobCase{"\\*.zip", "*.zip", true},
        GlobCase{"\\*.zip", "a.zip", false}, GlobCase{"what\\?", "what?", true},
        // Blanks and UTF-8 are bytes like any other.
        GlobCase{"Name With*", "name with spaces.zip", true},
        GlobCase{"\xC3\x9C*",
                 "\xC3\x9C"
                 "berblick.zip",
                 true}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(GlobsOfText, SplitsAtBlanksAndKeepsQuotedBlanks) {
  EXPECT_EQ(GlobsOfText("README.* *.txt"), (std::vector<std::string>{"README.*", "*.txt"}));
  EXPECT_EQ(GlobsOfText(" \t*.tmp\t\t x "), (std::vector<std::string>{"*.tmp", "x"}));
  EXPECT_EQ(GlobsOfText("\"Name With*\" *.bak"), (std::vector<std::string>{"Name With*", "*.bak"}));
  EXPECT_EQ(GlobsOfText("\"\" \"open quote"), (std::vector<std::string>{"open quote"}));
  EXPECT_TRUE(GlobsOfText("").empty());
  EXPECT_TRUE(GlobsOfText("   ").empty());
}

}  // namespace
