// A whole commit with no screen at all: the model alone, asked and told
// through a scripted CommitUi. This program links the model and the file
// services only; it could not be built if the commit drew, asked or beeped
// itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "editor/filelist/board.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "tests/model/model_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST_F(ScriptedCommitTest, MovesPurgesAndARefusedMoveWithoutAScreen) {
  Add("A.ZIP", "kept");
  Add("B.ZIP", "moved", false, true);
  Add("C.ZIP", "refused: Games has one", false, true);
  // A new upload never described: refused, it goes into no list.
  Add("G.ZIP", "*** No Description! ***", false, true);
  Add("D.ZIP", "dropped and purged", false);
  Add("E.ZIP", "dropped, stays on disk", false);
  Add("F.ZIP", "stamped", true, false, true);
  WriteFile(dir_ / "GAMES/C.ZIP", "the Games area's own");
  WriteFile(dir_ / "GAMES/g.zip", "the Games area's own");
  const long before = Mtime(dir_ / "UTIL/F.ZIP");

  ScriptedUi ui;
  ui.moveTo = {{"B.ZIP", 2}, {"C.ZIP", 2}, {"G.ZIP", 2}};
  ui.purge = {{"D.ZIP", true}, {"E.ZIP", false}};
  const CommitReport report = CommitChanges(list_, board_, ui);

  // Every question in list order before any disk work; the refused move is
  // told at its question; no copy failed, so nothing is undone.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"saving", "move? B.ZIP", "move? C.ZIP", "refused C.ZIP",
                                                "move? G.ZIP", "refused G.ZIP", "purge? D.ZIP",
                                                "purge? E.ZIP", "saving", "stamping F.ZIP"}));
  EXPECT_EQ(report.Result, CommitReport::Outcome::Done);
  EXPECT_TRUE(report.MoveFailed);
  using Kind = MoveTrouble::Kind;
  EXPECT_EQ(report.MoveTroubles,
            (std::vector<MoveTrouble>{{Kind::Exists, Text<12>("C.ZIP"), Text<40>("Games"), 0},
                                      {Kind::Exists, Text<12>("G.ZIP"), Text<40>("Games"), 0}}));
  EXPECT_TRUE(report.BackupCopy.empty());

  EXPECT_EQ(ReadFile(dir_ / "UTIL/files.bbs"),
            "A.ZIP         kept\r\n"
            "C.ZIP         refused: Games has one\r\n"
            "F.ZIP         stamped\r\n");
  EXPECT_EQ(ReadFile(dir_ / "GAMES/files.bbs"), "B.ZIP         moved\r\n");
  EXPECT_EQ(ReadFile(dir_ / "GAMES/B.ZIP"), "B.ZIP");
  EXPECT_FALSE(PathExists(dir_ / "UTIL/B.ZIP"));
  EXPECT_EQ(ReadFile(dir_ / "GAMES/C.ZIP"), "the Games area's own");
  EXPECT_TRUE(PathExists(dir_ / "UTIL/C.ZIP"));
  EXPECT_TRUE(PathExists(dir_ / "UTIL/G.ZIP"));
  EXPECT_FALSE(list_.At(4).Keep);
  EXPECT_FALSE(PathExists(dir_ / "UTIL/D.ZIP"));
  EXPECT_TRUE(PathExists(dir_ / "UTIL/E.ZIP"));
  EXPECT_NE(Mtime(dir_ / "UTIL/F.ZIP"), before);
}

// Called off at a move chooser or a purge question, also after a refused
// move kept its entry: nothing on disk changes, and the list, every flag
// included, is as it was before F1.
TEST_F(ScriptedCommitTest, ASaveCalledOffAtAnyQuestionChangesNothing) {
  for (const char* at : {"B.ZIP", "C.ZIP", "D.ZIP"}) {
    SCOPED_TRACE(at);
    list_.Entries.clear();
    Add("A.ZIP", "kept");
    Add("B.ZIP", "moved", false, true);
    Add("C.ZIP", "refused: Games has one", false, true);
    Add("D.ZIP", "dropped", false);
    Add("F.ZIP", "stamped", true, false, true);
    WriteFile(dir_ / "GAMES/C.ZIP", "the Games area's own");
    const long stamped = Mtime(dir_ / "UTIL/F.ZIP");
    const std::vector<FileEntry> before = list_.Entries;

    ScriptedUi ui;
    ui.moveTo = {{"B.ZIP", 2}, {"C.ZIP", 2}};
    ui.purge = {{"D.ZIP", true}};
    ui.callOffAt = at;
    const CommitReport report = CommitChanges(list_, board_, ui);
    EXPECT_EQ(report.Result, CommitReport::Outcome::CalledOff);
    EXPECT_FALSE(report.MoveFailed);
    EXPECT_EQ(ui.calls.back(), (at[0] == 'D' ? "purge? " : "move? ") + std::string(at));
    EXPECT_EQ(list_.Entries, before);
    EXPECT_FALSE(PathExists(dir_ / "UTIL/files.bbs"));
    EXPECT_FALSE(PathExists(dir_ / "GAMES/files.bbs"));
    for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP", "F.ZIP"})
      EXPECT_TRUE(PathExists(dir_ / "UTIL" + "/" + name)) << name;
    EXPECT_FALSE(PathExists(dir_ / "GAMES/B.ZIP"));
    EXPECT_EQ(Mtime(dir_ / "UTIL/F.ZIP"), stamped);
  }
}

// Two areas keep their lists in one file, one of them through a link to
// the directory: the moves into either are one list's, their lines in list
// order.
TEST_F(ScriptedCommitTest, MovesIntoOneListReachedByTwoAreasKeepListOrder) {
  MakeDirs(dir_ / "ARC");
  ASSERT_EQ(symlink((dir_ / "GAMES").c_str(), (dir_ / "LINKED").c_str()), 0);
  AddArea("Archive", "ARC");
  board_.AreaTable.Slot[3].ListDir = dir_ / "LINKED/";
  WriteFile(dir_ / "GAMES/files.bbs", "G.ZIP         a game\r\n");
  Add("A.ZIP", "to Games", false, true);
  Add("B.ZIP", "to the archive", false, true);
  Add("C.ZIP", "to Games too", false, true);

  ScriptedUi ui;
  ui.moveTo = {{"A.ZIP", 2}, {"B.ZIP", 3}, {"C.ZIP", 2}};
  const CommitReport report = CommitChanges(list_, board_, ui);
  EXPECT_FALSE(report.MoveFailed);
  EXPECT_EQ(ReadFile(dir_ / "GAMES/files.bbs"),
            "G.ZIP         a game\r\n"
            "A.ZIP         to Games\r\n"
            "B.ZIP         to the archive\r\n"
            "C.ZIP         to Games too\r\n");
  EXPECT_TRUE(PathExists(dir_ / "GAMES/A.ZIP"));
  EXPECT_TRUE(PathExists(dir_ / "ARC/B.ZIP"));
  EXPECT_TRUE(PathExists(dir_ / "GAMES/C.ZIP"));
  EXPECT_FALSE(PathExists(dir_ / "UTIL/files.bbs"));
}

TEST_F(ScriptedCommitTest, AListThatCannotBeReplacedAsksAndDoesNothing) {
  Add("A.ZIP", "edited");
  Add("B.ZIP", "to move", false, true);
  WriteFile(dir_ / "UTIL/files.bbs", "A.ZIP         old\r\n");
  chmod((dir_ / "UTIL/files.bbs").c_str(), 0444);
  chmod((dir_ / "UTIL").c_str(), 0555);
  ScriptedUi ui;
  ui.moveTo = {{"B.ZIP", 2}};
  const CommitReport report = CommitChanges(list_, board_, ui);
  chmod((dir_ / "UTIL").c_str(), 0755);
  // Root may write anyway; the list's own read-only bit is what counts.
  EXPECT_EQ(report.Result, CommitReport::Outcome::ListReadOnly);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"saving"}));
  EXPECT_EQ(ReadFile(dir_ / "UTIL/files.bbs"), "A.ZIP         old\r\n");
  EXPECT_TRUE(PathExists(dir_ / "UTIL/B.ZIP"));
}

}  // namespace
