// The names of a directory as the DOS services hold them: found by any
// letter case, through growth, removals and the room they leave; and the
// hash that finds names so.
#include "platform/dos/dir_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/name_hash.h"

namespace {

using dos::internal::DirNames;
using Names = std::vector<std::string>;

Names OfAnyCase(const DirNames& names, const std::string& name) {
  Names found;
  names.ForEachOfAnyCase(name, [&](std::string_view n) { found.emplace_back(n); });
  std::sort(found.begin(), found.end());
  return found;
}

Names All(const DirNames& names) {
  Names all;
  names.ForEach([&](std::string_view n) { all.emplace_back(n); });
  std::sort(all.begin(), all.end());
  return all;
}

std::string Numbered(const char* form, int n) {
  char name[32];
  std::snprintf(name, sizeof name, form, n);
  return name;
}

TEST(DirNamesTest, FindsEveryCaseVariantAndOnlyThose) {
  DirNames names;
  for (const char* n : {"readme.txt", "README.TXT", "ReadMe.Txt", "readme.tx", "readme.txtx", "README.TXT",
                        "\xC4rger.txt", "\xE4rger.txt", "files.bbs"})
    names.Add(n);
  EXPECT_EQ(names.Count(), 8u);  // README.TXT once
  EXPECT_EQ(OfAnyCase(names, "rEADME.tXT"), (Names{"README.TXT", "ReadMe.Txt", "readme.txt"}));
  EXPECT_EQ(OfAnyCase(names, "FILES.BBS"), Names{"files.bbs"});
  // Only a-z and A-Z are one letter; the PC's other letters are not.
  EXPECT_EQ(OfAnyCase(names, "\xC4RGER.TXT"), Names{"\xC4rger.txt"});
  EXPECT_EQ(OfAnyCase(names, "nosuch.txt"), Names{});
  names.Remove("ReadMe.Txt");
  names.Remove("readme.TXT");  // not there in these letters
  EXPECT_EQ(OfAnyCase(names, "README.TXT"), (Names{"README.TXT", "readme.txt"}));
  EXPECT_EQ(names.Count(), 7u);
}

TEST(DirNamesTest, StaysWholeThroughGrowthRemovalsAndFitting) {
  DirNames names;
  constexpr int kMany = 20000;
  for (int i = 0; i < kMany; ++i) names.Add(Numbered("f%07d.zip", i));
  // Every other one goes, then comes back in capitals; room is given up
  // on the way.
  for (int i = 0; i < kMany; i += 2) names.Remove(Numbered("f%07d.zip", i));
  names.Fit();
  for (int i = 0; i < kMany; i += 4) names.Add(Numbered("F%07d.ZIP", i));
  EXPECT_EQ(names.Count(), static_cast<size_t>(kMany / 2 + kMany / 4));
  for (int i = 0; i < kMany; ++i) {
    const Names want = i % 2 == 1   ? Names{Numbered("f%07d.zip", i)}
                       : i % 4 == 0 ? Names{Numbered("F%07d.ZIP", i)}
                                    : Names{};
    ASSERT_EQ(OfAnyCase(names, Numbered("F%07d.zip", i)), want) << i;
  }
  EXPECT_EQ(All(names).size(), names.Count());
  names.Clear();
  EXPECT_EQ(names.Count(), 0u);
  EXPECT_EQ(OfAnyCase(names, "F0000001.ZIP"), Names{});
}

// A directory read whole: its names taken in one go, a name read twice
// (a directory changed while read) once; the names change as ever after.
TEST(DirNamesTest, NamesReadWholeAreFoundOnceEach) {
  DirNames names;
  names.Add("gone.txt");
  names.Clear();
  for (const char* n : {"alpha.zip", "ALPHA.ZIP", "beta.zip", "alpha.zip", ".zub-9-1.tmp", "gamma.zip"})
    names.Append(n);
  names.Fit();
  EXPECT_EQ(names.Count(), 5u);
  EXPECT_EQ(names.Temporaries(), 1u);
  EXPECT_EQ(All(names), (Names{".zub-9-1.tmp", "ALPHA.ZIP", "alpha.zip", "beta.zip", "gamma.zip"}));
  EXPECT_EQ(OfAnyCase(names, "Alpha.Zip"), (Names{"ALPHA.ZIP", "alpha.zip"}));
  EXPECT_EQ(OfAnyCase(names, "GONE.TXT"), Names{});
  names.Remove("alpha.zip");
  names.Add("delta.zip");
  EXPECT_EQ(OfAnyCase(names, "ALPHA.ZIP"), Names{"ALPHA.ZIP"});
  EXPECT_EQ(All(names), (Names{".zub-9-1.tmp", "ALPHA.ZIP", "beta.zip", "delta.zip", "gamma.zip"}));
}

TEST(DirNamesTest, CountsTheNamesOfTemporaries) {
  DirNames names;
  names.Add(".zub-12-1.tmp");
  names.Add(".zub-12-2.tmp");
  names.Add(".zub-12-2.tmp");
  names.Add("zub-12-3.tmp");
  EXPECT_EQ(names.Temporaries(), 2u);
  names.Remove(".zub-12-1.tmp");
  names.Remove(".zub-12-9.tmp");
  EXPECT_EQ(names.Temporaries(), 1u);
}

// Names alike but for the case of a-z hash alike at every length (the
// hash takes 8 bytes a step, then the rest); a change of any byte changes
// it; bytes next to the letters, and those above 127, are no letters.
TEST(NameHashTest, OnlyTheCaseOfAToZIsLeftOut) {
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789@[`{.ZIP";
  std::string lower = upper;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  for (size_t n = 0; n <= upper.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(dos::NameHash(lower.substr(0, n)), dos::NameHash(upper.substr(0, n)));
    for (size_t i = 0; i < n; ++i) {
      std::string other = lower.substr(0, n);
      other[i] = other[i] == '#' ? '$' : '#';
      EXPECT_NE(dos::NameHash(other), dos::NameHash(lower.substr(0, n))) << i;
    }
  }
  for (const auto& [a, b] : {std::pair{"`x", "@x"}, {"{x", "[x"}, {"\xE1x", "\xC1x"}, {"\xFAx", "\xDAx"}})
    EXPECT_NE(dos::NameHash(a), dos::NameHash(b)) << a;
  EXPECT_NE(dos::NameHash("abc"), dos::NameHash(std::string("abc\0", 4)));
}

}  // namespace
