// Tests of Ctrl-G on an archive: its lines replacing the description and continuation lines,
// and the entries it leaves alone.
#include "editor/filelist/own_description.h"

#include <string>
#include <vector>

#include "console/key.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "editor/listscreen/alert_line.h"
#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/archive_maker.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

class OwnDescriptionTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    MakeDirs(dir / "LIST");
    list_.FileDir = dir.path() + "/";
    list_.ListDir = dir.path() + "/LIST/";
  }
  // Loads a list of these lines, merged with the files of the directory.
  void Load(const Lines& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    WriteFile(dir / "LIST/FILES.BBS", text);
    dos::File f;
    ASSERT_EQ(dos::TextOpenRead(f, dir / "LIST/FILES.BBS"), dos::kOk);
    LoadList(list_, f, board_.StartStamp);
  }
  // Ctrl-G with the cursor on entry i (of the first page): the entry the
  // cursor is left on.
  int32_t DescribeAt(int32_t i) {
    screen_.TopIndex = 0;
    screen_.CursorRow = i;
    Command(key::kCtrlG);
    return screen_.Current();
  }
  // Every entry's line as a save writes it.
  Lines Written() const {
    Lines out;
    for (int32_t i = 1; i <= list_.Count(); ++i) out.push_back(EntryLine(list_.At(i)));
    return out;
  }
  void Zip(const std::string& name, const std::vector<ArchiveMember>& members) {
    WriteFile(dir / name, MakeArchive(ArchiveKind::Zip, members));
  }
  TempDir dir;
};

const std::string kBlanks(14, ' ');

TEST_F(OwnDescriptionTest, TheArchivesLinesReplaceTheFilesDescriptionAndContinuationLines) {
  const Lines list = {"TOOL.ZIP      old text", "              | old one", "\t\told two",
                      "NEXT.TXT      next"};
  const std::string diz = "Tool 2.0\r\nline two\r\n\r\n  line four\r\n\r\n";
  const Lines described = {"TOOL.ZIP      Tool 2.0", kBlanks + "line two", kBlanks, kBlanks + "  line four",
                           "NEXT.TXT      next"};
  struct Case {
    const char* what;
    std::vector<ArchiveMember> members;
    int32_t at;  // the entry Ctrl-G is given on
    Lines result;
    int tones;
  };
  const Case cases[] = {
      {"on the file", {{"TOOL.EXE", "MZ"}, {"FILE_ID.DIZ", diz}}, 1, described, 0},
      {"on a continuation line: its file", {{"FILE_ID.DIZ", diz}}, 3, described, 0},
      {"one line leaves no continuation line",
       {{"FILE_ID.DIZ", "Only line"}},
       1,
       {"TOOL.ZIP      Only line", "NEXT.TXT      next"},
       0},
      {"DESC.SDI when there is no FILE_ID.DIZ",
       {{"desc.sdi", "From SDI\r\nsecond"}},
       2,
       {"TOOL.ZIP      From SDI", kBlanks + "second", "NEXT.TXT      next"},
       0},
      {"no description: nothing changes, one beep", {{"README.TXT", "hello"}}, 1, list, 1},
      {"a description of blanks only: the same", {{"FILE_ID.DIZ", " \r\n\t\r\n"}}, 1, list, 1},
      {"not an archive: the same", {}, 4, list, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMachine();
    list_ = AreaList{};
    list_.FileDir = dir.path() + "/";
    Zip("TOOL.ZIP", c.members);
    WriteFile(dir / "NEXT.TXT", "text");
    Load(list);
    EXPECT_EQ(DescribeAt(c.at), c.at == 4 ? 4 : 1);  // the file it acted on
    EXPECT_EQ(Written(), c.result);
    EXPECT_EQ(pc::M.tones, c.tones);
  }
}

// A list in the layout of a real one (its continuation lines at column 35):
// a description someone wrote, 8 lines, goes only with a word on line 2,
// the new continuation lines stand in the list's column, and Ctrl-Z brings
// the old ones back. The placeholder of a new upload goes without a word.
TEST_F(OwnDescriptionTest, AWrittenDescriptionIsReplacedWithAWordAndInTheListsColumn) {
  const std::string at35(34, ' ');
  Lines list = {"1LINE14B.ZIP     55475  03-27-92  One Liners Door", at35 + "designed to load in login"};
  list.push_back("TOOL.ZIP         1234  01-02-93  A tool");
  for (int i = 1; i <= 7; ++i) list.push_back(at35 + "old line " + std::to_string(i));
  Zip("TOOL.ZIP", {{"FILE_ID.DIZ", "Tool 2.0\r\nline two\r\nline three\r\n"}});
  Zip("NEW.ZIP", {{"FILE_ID.DIZ", "New 1.0\r\nits second line\r\n"}});
  Load(list);
  ASSERT_EQ(list_.Count(), 11);  // NEW.ZIP found on disk, last
  DrawListScreen(screen_);
  EXPECT_EQ(DescribeAt(3), 3);
  Lines described(list.begin(), list.begin() + 2);
  described.insert(described.end(), {"TOOL.ZIP      Tool 2.0", at35 + "line two", at35 + "line three",
                                     std::string(EntryLine(list_.At(list_.Count())))});
  EXPECT_EQ(Written(), described);
  EXPECT_EQ(ScreenText(2), std::string(SpacedAlertText("REPLACED 8 LINES - CTRL-Z RESTORES").View()));
  Command(key::kCtrlZ);
  Lines restored = list;
  restored.push_back(described.back());
  EXPECT_EQ(Written(), restored);

  DrawListScreen(screen_);
  EXPECT_EQ(DescribeAt(11), 11);
  EXPECT_EQ(Written().back(), at35 + "its second line");
  EXPECT_EQ(ScreenText(2).substr(0, 10), "  F1=Save ");
}

TEST_F(OwnDescriptionTest, TwelveLinesGiveElevenContinuationLines) {
  std::string diz;
  for (int i = 1; i <= 12; ++i) diz += "Line " + std::to_string(i) + "\n";
  Zip("TOOL.ZIP", {{"FILE_ID.DIZ", diz}});
  Load({"TOOL.ZIP      old"});
  DescribeAt(1);
  Lines expected = {"TOOL.ZIP      Line 1"};
  for (int i = 2; i <= 12; ++i) expected.push_back(kBlanks + "Line " + std::to_string(i));
  EXPECT_EQ(Written(), expected);
}

TEST_F(OwnDescriptionTest, WhatIsNoFileOfTheAreaIsLeftAlone) {
  Zip("TOOL.ZIP", {{"FILE_ID.DIZ", "A tool"}});
  // GONE.ZIP is missing; the indented line under the comment line, and the
  // one above every file, belong to no file.
  const Lines list = {"   above all", "GONE.ZIP      gone", "--- Utilities ---", "   under the comment",
                      "TOOL.ZIP      tool"};
  Load(list);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(DescribeAt(i), i);
  }
  EXPECT_EQ(Written(), list);
  EXPECT_EQ(pc::M.tones, 0);
}

TEST_F(OwnDescriptionTest, AListWithoutRoomForTheLinesIsLeftAlone) {
  Zip("TOOL.ZIP", {{"FILE_ID.DIZ", "1\r\n2\r\n3\r\n4\r\n5"}});
  Load({"TOOL.ZIP      tool", "              one", "              two"});
  // Two lines more than the list has room for: nothing changes.
  FileEntry filler{};
  filler.Name = "FILLER";
  while (list_.Count() < kMaxEntries - 1) list_.Append(filler);
  EXPECT_EQ(DescribeAt(1), 1);
  EXPECT_EQ(list_.Count(), kMaxEntries - 1);
  EXPECT_EQ(list_.At(3).Line, "              two");
  EXPECT_EQ(pc::M.tones, 1);
  // One more room, and the five lines take the place of three.
  list_.Entries.pop_back();
  EXPECT_EQ(DescribeAt(1), 1);
  EXPECT_EQ(list_.Count(), kMaxEntries);
  EXPECT_EQ(list_.At(1).Description, "1");
  EXPECT_EQ(list_.At(5).Description, "5");
}

}  // namespace
