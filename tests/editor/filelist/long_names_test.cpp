// Long names in an area's list: how a line holds one, how an entry of one
// is written, and a load of an area of mixed names under each name rule.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "editor/filelist/rename_file.h"
#include "tests/editor/filelist/bbs_tree.h"

namespace {

// The literal is split because a hex escape takes in every hex digit that follows: without the
// break, the "be" of the name would become part of \x9c. The two escaped bytes are one letter in
// UTF-8.
const std::string kUber =
    "\xC3\x9c"
    "berblick.zip";

// The long-name rule for the test's length.
struct LongNames {
  // The rule is a setting shared by the whole test program, not by one list. The destructor puts
  // the DOS rule back even when a test returns early, so later tests do not read under the long
  // rule.
  LongNames() { dos::SetNameRule(dos::NameRule::Long); }
  ~LongNames() { dos::SetNameRule(dos::NameRule::Dos); }
};

// Each line is read under both rules, but the description is checked only under the long one.
struct ReadCase {
  const char* what;
  std::string line;
  std::string longName;     // the name under the long-name rule
  std::string dosName;      // and under the DOS rule
  std::string description;  // under the long-name rule
};

class LongLineRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LongLineRead, NameAndDescription) {
  const ReadCase& c = GetParam();
  // This read has to come before `rule` is constructed, as it expects the DOS rule to be in force.
  EXPECT_EQ(ReadListLine(c.line).Name.View(), c.dosName);
  const LongNames rule;
  const ListLineFields f = ReadListLine(c.line);
  EXPECT_EQ(f.Name.View(), c.longName);
  EXPECT_EQ(WithoutTrailingBlanks(f.Description.View()), c.description);
}

// Under the DOS rule a long first word is cut to the 12 name columns, so
// "my-long-release-name-v2.1.tar.gz" gives "my-long-rele". In the continuation case 15 blanks lead
// the line and the description starts in column 15, which leaves one blank before "more text". The
// first member also names the test, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineRead,
    ::testing::Values(
        ReadCase{"LongFirstWord", "my-long-release-name-v2.1.tar.gz  The release",
                 "my-long-release-name-v2.1.tar.gz", "my-long-rele", "The release"},
        ReadCase{"ThirteenCharacters", "ABCDEFGHI.ZIP  Thirteen", "ABCDEFGHI.ZIP", "ABCDEFGHI.ZI",
                 "Thirteen"},
        ReadCase{"QuotedWithBlanks", "\"Name With Spaces.zip\"  Spaced", "Name With Spaces.zip", "\"Name",
                 "Spaced"},
        ReadCase{"QuotedWithoutText", "\"a b.zip\"", "a b.zip", "\"a", ""},
        ReadCase{"NamePastColumn80", std::string(90, 'n') + "  far out", std::string(90, 'n'),
                 std::string(12, 'n'), "far out"},
        ReadCase{"ShortNamesKeepTheirColumns", "FOO.ZIP       Foo", "FOO.ZIP", "FOO.ZIP", "Foo"},
        ReadCase{"UnclosedQuoteIsNoName", "\"open quote.zip  text", "\"open", "\"open", "quote.zip  text"},
        ReadCase{"ContinuationLinesStay", "               more text", "", "", " more text"}),
    [](const auto& p) { return std::string(p.param.what); });

// Names of the longest lengths, as a first word and in quotes (which end
// at byte 256 and past it): read with their text, and an edit of the text keeps the
// name as written.
TEST(LongNameLines, NamesOfTheLongestLengthReadAndKeepTheirLayout) {
  const LongNames rule;
  const std::string word(255, 'w');
  // The name has 200 + 1 + 54 = 255 bytes, and its closing quote is byte 257 of the line.
  // `shorter` drops one q, which puts that quote at byte 256.
  const std::string blanks = std::string(200, 'q') + " " + std::string(54, 'q');
  const std::string shorter = blanks.substr(1);
  for (const auto& [written, name] : {std::pair{word, word}, std::pair{"\"" + blanks + "\"", blanks},
                                      std::pair{"\"" + shorter + "\"", shorter}}) {
    AreaList list;
    FileEntry e = EntryOfLine(list, written + "   at the limit", {});
    EXPECT_EQ(e.Name.View(), name);
    EXPECT_EQ(WithoutTrailingBlanks(e.Description.View()), "at the limit");
    e.Description = "New text";
    // Three blanks stay between name and text, where a newly written entry of such a name would
    // get two.
    EXPECT_EQ(EntryLine(e), written + "   New text");
  }
}

TEST(LongNameLines, AnEntryOfALongNameIsWrittenSoItReadsBack) {
  const LongNames rule;
  struct Case {
    std::string name;
    std::string line;
  };
  // The text goes to column 15, or two blanks behind the name if that is further. The quotes count
  // as part of the name's width: "a b.zip" in quotes takes 9 columns and gets 5 blanks, while the
  // 13 characters of ABCDEFGHI.ZIP push the text to column 16.
  for (const Case& c : std::vector<Case>{
           {"FOO.ZIP", "FOO.ZIP       Text"},
           {"ABCDEFGHI.ZIP", "ABCDEFGHI.ZIP  Text"},
           {"Name With Spaces.zip", "\"Name With Spaces.zip\"  Text"},
           {"a b.zip", "\"a b.zip\"     Text"},
           {kUber, kUber + "  Text"},
       }) {
    FileEntry e = UnlistedFileEntry(c.name, {});
    e.Description = "Text";
    EXPECT_EQ(EntryLine(e), c.line);
    EXPECT_TRUE(NameReadsBack(c.name)) << c.name;
    AreaList list;
    const FileEntry back = EntryOfLine(list, EntryLine(e), {});
    EXPECT_EQ(back.Name.View(), c.name);
    EXPECT_EQ(WithoutTrailingBlanks(back.Description.View()), "Text");
  }
  // No line can hold these names: a line end would cut the line in two, a quote inside a quoted
  // name would close it early, and an empty name would leave a continuation line.
  for (const std::string& bad : {std::string("line\nend.zip"), std::string("a\"b c.zip"), std::string("")})
    EXPECT_FALSE(NameReadsBack(bad)) << bad;
}

TEST(LongNameLines, AnEditedLineKeepsItsAuthorsLayout) {
  const LongNames rule;
  AreaList list;
  FileEntry e = EntryOfLine(list, "\"Name With Spaces.zip\"    Old text", {});
  e.Description = "New text";
  EXPECT_EQ(EntryLine(e), "\"Name With Spaces.zip\"    New text");
  // The new name has no blanks and so loses the quotes. At 26 bytes it reaches right up to the old
  // text in column 27, so the text cannot stay there; the four blanks are kept instead and it
  // moves to column 31.
  e.Name = "renamed-to-a-long-name.zip";
  EXPECT_EQ(EntryLine(e), "renamed-to-a-long-name.zip    New text");
}

class LongNameLoad : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    MakeDirs(Host("FILES/UTIL"));
    AddArea("Utilities", "C:\\FILES\\UTIL\\", "C:\\FILES\\UTIL\\");
    Enter(1);
    // Each file holds its own name as its content, so a test can tell after a rename which file it
    // is looking at.
    for (const std::string& name :
         {std::string("my-long-release-name-v2.1.tar.gz"), std::string("Name With Spaces.zip"), kUber,
          std::string("PLAIN.ZIP"), std::string(".hidden"), std::string("files.bbs~1"),
          std::string("FILES.BAK"), std::string("tab\there.zip")})
      Put("FILES/UTIL/" + name, name);
  }
  // Tests of this fixture may switch to the long rule, and the next test must start under the DOS
  // one.
  ~LongNameLoad() override { dos::SetNameRule(dos::NameRule::Dos); }
  void Load(const std::string& list) {
    // The list is written among the area's files, so the scan meets FILES.BBS itself and has to
    // leave it out.
    Put("FILES/UTIL/FILES.BBS", list);
    dos::File f;
    ASSERT_EQ(dos::TextOpenRead(f, "C:\\FILES\\UTIL\\files.bbs"), dos::kOk);
    ASSERT_EQ(LoadList(list_, f, board_.StartStamp), LoadStatus::Loaded);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const FileEntry& e : list_.Entries) names.emplace_back(e.Name.View());
    return names;
  }
};

TEST_F(LongNameLoad, ByDefaultOnlyDosNamesAreListedAndTheOthersIgnored) {
  Load(bbs::Lines({"\"Name With Spaces.zip\"  Listed"}));
  // The quoted line reads as the name "Name with its opening quote, which matches no file, so the
  // real file ends up among the ignored. The dotfile and files.bbs~1 appear in neither list.
  EXPECT_EQ(Names(), (std::vector<std::string>{"\"Name", "FILES.BAK", "PLAIN.ZIP"}));
  EXPECT_EQ(list_.Ignored,
            (std::vector<std::string>{"Name With Spaces.zip", "my-long-release-name-v2.1.tar.gz",
                                      "tab\there.zip", kUber}));
}

TEST_F(LongNameLoad, WithLongNamesEveryFileButDotfilesAndTheBoardsOwnIsListed) {
  dos::SetNameRule(dos::NameRule::Long);
  Load(bbs::Lines({"\"name with spaces.ZIP\"  Listed", "my-long-release-name-v2.1.tar.gz  Also listed"}));
  // Listed names come first and keep the letters of their lines; the files found on disk follow.
  // FILES.BAK, listed under the DOS rule, is now left out without being told as ignored.
  EXPECT_EQ(Names(), (std::vector<std::string>{"name with spaces.ZIP", "my-long-release-name-v2.1.tar.gz",
                                               "PLAIN.ZIP", kUber}));
  EXPECT_FALSE(list_.At(1).Missing);
  EXPECT_EQ(list_.At(1).DiskName, "Name With Spaces.zip");
  EXPECT_FALSE(list_.At(2).Missing);
  EXPECT_EQ(list_.Ignored, (std::vector<std::string>{"tab\there.zip"}));
  // F6 to and from a long name, on disk and in the entry.
  ASSERT_TRUE(RenameEntryFile(list_, 3, "plain and simple.zip"));
  // The old name as content proves that the file was moved and not made anew.
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/plain and simple.zip")), "PLAIN.ZIP");
  EXPECT_EQ(EntryLine(list_.At(3)), "\"plain and simple.zip\"  *** No Description! ***");
  ASSERT_TRUE(RenameEntryFile(list_, 2, "SHORT.TGZ"));
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/SHORT.TGZ")), "my-long-release-name-v2.1.tar.gz");
  // The name is taken by the file of entry 1, which differs from it only in letter case, so the
  // rename is refused.
  EXPECT_FALSE(RenameEntryFile(list_, 4, "Name With Spaces.ZIP"));
}

}  // namespace
