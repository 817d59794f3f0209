#include "editor/filelist/archive_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/archive_maker.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  DescriptionLines lines;
  DescriptionTextLines(text, lines);
  std::vector<std::string> out;
  for (const auto& l : lines) out.emplace_back(l.View());
  return out;
}

// "Line 1" .. "Line n", each ended by CR LF.
std::string Numbered(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "Line " + std::to_string(i) + "\r\n";
  return s;
}
std::vector<std::string> NumberedLines(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("Line " + std::to_string(i));
  return v;
}

using L = std::vector<std::string>;

TEST(DescriptionTextTest, LinesAsTheAuthorWroteThem) {
  const std::string words = "The quick brown fox jumps over the lazy dog and then runs far away";  // 66
  struct Case {
    const char* what;
    std::string text;
    L lines;
  };
  const Case cases[] = {
      {"one line", "Great tool v1.0\r\n", {"Great tool v1.0"}},
      {"ten lines", Numbered(10), NumberedLines(10)},
      {"twelve lines", Numbered(12), NumberedLines(12)},
      {"LF alone, CR alone, no end", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"PC characters kept", "\xB0\xB1\xDB Caf\x82 \x9B\xFF\x80", {"\xB0\xB1\xDB Caf\x82 \x9B\xFF\x80"}},
      {"control characters become blanks",
       std::string("a\x01"
                   "b\x1B"
                   "c\x7F"
                   "d\0e",
                   9),
       {"a b c d e"}},
      {"Ctrl-Z ends the text",
       "first\r\nsecond\x1A"
       "third\r\nfourth\r\n",
       {"first", "second"}},
      {"tabs to multiples of 8",
       "a\tb\tc\r\n\tx\r\n1234567\t8",
       {"a       b       c", "        x", "1234567 8"}},
      {"a tab at a multiple of 8 gives 8 blanks", "12345678\tx", {"12345678        x"}},
      {"leading and trailing empty lines dropped, inner kept",
       "\r\n  \r\n\r\nTitle\r\n\r\n\r\nMore\r\n\r\n \r\n\x1A",
       {"Title", "", "", "More"}},
      {"the first line loses its leading blanks, others keep theirs",
       "   Centred   \r\n   indented  ",
       {"Centred", "   indented"}},
      {"exactly the room", std::string(47, 'x'), {std::string(47, 'x')}},
      {"broken at the last blank within the room",
       words,
       {"The quick brown fox jumps over the lazy dog and", "then runs far away"}},
      {"a blank right at the room",
       std::string(47, 'a') + " " + std::string(10, 'b'),
       {std::string(47, 'a'), std::string(10, 'b')}},
      {"no blank: cut at the room",
       std::string(100, 'z'),
       {std::string(47, 'z'), std::string(47, 'z'), std::string(6, 'z')}},
      {"blanks around the break go with it",
       "word " + std::string(40, 'w') + "      next",
       {"word " + std::string(40, 'w'), "next"}},
      {"a long continuation line goes on too",
       "Title\r\n" + words,
       {"Title", words.substr(0, 47), words.substr(48)}},
      {"nothing but blanks and line ends", " \r\n\t\r\n\x1A text", {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.what;
}

class ArchiveDescriptionTest : public ::testing::Test {
 protected:
  bool Describe(const std::string& bytes, L& got) {
    WriteFile(dir / "UP.ZIP", bytes);
    DescriptionLines lines{Text<kDescriptionRoom>("stale")};
    reason = ReadArchiveDescription(dir / "UP.ZIP", lines).reason;
    got.clear();
    for (const auto& l : lines) got.emplace_back(l.View());
    return reason == archives::ArchiveReason::kFound;
  }
  TempDir dir;
  archives::ArchiveReason reason = archives::ArchiveReason::kFound;  // of the last Describe
};

TEST_F(ArchiveDescriptionTest, FromTheArchivesOwnDescription) {
  L got;
  EXPECT_TRUE(
      Describe(MakeArchive(ArchiveKind::Zip, {{"TOOL.EXE", "MZ"}, {"FILE_ID.DIZ", Numbered(12)}}), got));
  EXPECT_EQ(got, NumberedLines(12));
  EXPECT_TRUE(Describe(MakeArchive(ArchiveKind::SevenZip, {{"docs/Desc.Sdi", "From SDI\n\nLast\n"}}), got));
  EXPECT_EQ(got, (L{"From SDI", "", "Last"}));
}

TEST_F(ArchiveDescriptionTest, NothingWhenThereIsNoDescriptionAndTheReasonSaysWhy) {
  using R = archives::ArchiveReason;
  const std::string huge(kMaxDescriptionBytes + 1, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    R reason;
  };
  const Case cases[] = {
      {"no such member", MakeArchive(ArchiveKind::Zip, {{"TOOL.EXE", "MZ"}}), R::kNoMember},
      {"only blanks", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "\r\n\r\n   \x1A"}}), R::kEmptyMember},
      {"empty", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", ""}}), R::kEmptyMember},
      // No description is that long.
      {"too long", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", huge}}), R::kTooLong},
      {"too long, through tar.gz", MakeArchive(ArchiveKind::TarGzip, {{"FILE_ID.DIZ", huge}}), R::kTooLong},
      {"cut",
       MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", std::string(kMaxDescriptionBytes, 'a')}})
           .substr(0, 100),
       R::kDamaged},
      {"one gzip file", MakeArchive(ArchiveKind::GzipFile, {{"FILE_ID.DIZ", "My tool"}}), R::kSingleFile},
      {"not an archive", "not an archive", R::kNotArchive},
  };
  for (const Case& c : cases) {
    L got;
    EXPECT_FALSE(Describe(c.bytes, got)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what << ": " << archives::ArchiveReasonName(reason);
    EXPECT_TRUE(got.empty()) << c.what;
  }
  L got;
  EXPECT_TRUE(Describe(
      MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", std::string(kMaxDescriptionBytes, 'a')}}), got));
  EXPECT_EQ(got.size(),
            static_cast<size_t>((kMaxDescriptionBytes + kDescriptionRoom - 1) / kDescriptionRoom));
}

}  // namespace
