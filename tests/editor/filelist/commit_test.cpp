// Committing an edited list: the rewrite, stamping, purging, moving and the
// undo of failed moves, on lists built directly.
#include "editor/filelist/commit.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "tests/editor/filelist/commit_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace {

using namespace commit_test;

using bbs::Lines;

// ---- the rewritten list ----

TEST_F(CommitTest, WritesEveryKeptEntryInTheLineFormat) {
  Add("A.ZIP", Padded("Alpha"));  // held with trailing blanks
  Add("B.ZIP", "Beta");           // held without them
  Add("C.ZIP", "Dropped", {.keep = 0, .missing = 1});
  Add("-", "A comment");
  Add("", std::string(17, ' ') + "more");
  Add("ABCDEFGH.ZIP", "Twelve");
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(List("FILES/UTIL"),
            Lines({"A.ZIP         " + Padded("Alpha"), "B.ZIP         Beta", "-             A comment",
                   std::string(31, ' ') + "more", "ABCDEFGH.ZIP  Twelve"}));
  EXPECT_EQ(ScreenText(2), kSaving);
  EXPECT_EQ(ScreenAttr(1, 2), 0x4F);
}

TEST_F(CommitTest, ALineEndOrCtrlZTypedIntoADescriptionKeepsTheListWhole) {
  Add("A.ZIP", "two\nparts");
  Add("B.ZIP", "cr\rinside");
  Add("C.ZIP", "cut\x1Ahere");
  Add("D.ZIP", "after it");
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(List("FILES/UTIL"), Lines({"A.ZIP         two parts", "B.ZIP         cr inside",
                                       "C.ZIP         cut here", "D.ZIP         after it"}));
}

TEST_F(CommitTest, ACtrlZInAMovedDescriptionDoesNotCutTheDestinationList) {
  PutUtil("ONE.ZIP");
  PutUtil("TWO.ZIP");
  Add("ONE.ZIP", "first\x1A", {.keep = 0, .move = 1});
  Add("TWO.ZIP", "second", {.keep = 0, .move = 1});
  PickSecondArea();
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(List("LISTS/GAMES"), Lines({"ONE.ZIP       first ", "TWO.ZIP       second"}));
}

TEST_F(CommitTest, AListWithNothingKeptIsWrittenEmpty) {
  Put("FILES/UTIL/FILES.BBS", Lines({"OLD.ZIP       old"}));
  Add("OLD.ZIP", "old", {.keep = 0, .missing = 1});
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(List("FILES/UTIL"), "");
}

// ---- stamping ----

TEST_F(CommitTest, StampsPresentFilesWithTheStartStamp) {
  PutUtil("A.ZIP");
  Add("A.ZIP", "a", {.stamp = 1});
  Add("GONE.ZIP", "missing", {.missing = 1, .stamp = 1});
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/A.ZIP")), bbs::ClockStamp());
  EXPECT_FALSE(Exists("FILES/UTIL/GONE.ZIP"));
  EXPECT_EQ(ScreenText(2, 1, 78), "   Changing Date of A.ZIP" + std::string(53, ' '));
  EXPECT_EQ(ScreenAttr(78, 2), 0x1D);
  EXPECT_EQ(ScreenAttr(79, 2), 0x4F);  // columns 79-80 keep the saving text
}

TEST_F(CommitTest, AStampedFileGoneSinceTheLoadIsSkipped) {
  PutUtil("B.ZIP");
  Add("GONE.ZIP", "went away", {.stamp = 1});
  Add("B.ZIP", "b", {.stamp = 1});
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/B.ZIP")), bbs::ClockStamp());
  EXPECT_EQ(List("FILES/UTIL"), Lines({"GONE.ZIP      went away", "B.ZIP         b"}));
}

TEST_F(CommitTest, NothingOnDiskChangesBeforeTheLastQuestion) {
  PutUtil("OLD.ZIP");
  Put("FILES/UTIL/FILES.BBS", Lines({"KEEP.ZIP      kept", "OLD.ZIP       dropped"}));
  Add("KEEP.ZIP", "kept", {.missing = 1});
  Add("OLD.ZIP", "dropped", {.keep = 0, .stamp = 1});
  EXPECT_EQ(Commit(), bbs::kStillWaiting);  // waiting at the question
  EXPECT_EQ(List("FILES/UTIL"), Lines({"KEEP.ZIP      kept", "OLD.ZIP       dropped"}));
  EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/OLD.ZIP")), kOldDate);
  EXPECT_EQ(ScreenText(2),
            " Purge OLD.ZIP from disk? > N   y=yes  N=no  o=none  Esc=stop saving" + std::string(12, ' '));
  EXPECT_EQ(ScreenAttr(1, 2), 0x4E);
  EXPECT_EQ(pc::M.cursorCol + 1, 29);  // the answer column
  EXPECT_EQ(pc::M.cursorRow + 1, 2);
}

TEST_F(CommitTest, AFileStampedAndPurgedIsStampedBeforeItGoes) {
  PutUtil("OLD.ZIP");
  Add("OLD.ZIP", "dropped", {.keep = 0, .stamp = 1});
  pc::QueueKey('N');
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/OLD.ZIP")), bbs::ClockStamp());
}

// ---- purging ----

struct Answer {
  const char* what;
  uint8_t key;
  bool deleted;
};

class PurgeAnswerTest : public CommitTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(PurgeAnswerTest, OnlyYesDeletes) {
  PutUtil("OLD.ZIP");
  Add("OLD.ZIP", "dropped", {.keep = 0});
  pc::QueueKey(GetParam().key);
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(Exists("FILES/UTIL/OLD.ZIP"), !GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(Answers, PurgeAnswerTest,
                         ::testing::Values(Answer{"Y", 'Y', true}, Answer{"y", 'y', true},
                                           Answer{"N", 'N', false}, Answer{"Enter", keycode::kEnter, false},
                                           Answer{"Esc", keycode::kEsc, false}, Answer{"x", 'x', false}),
                         [](const auto& p) { return std::string(p.param.what); });

// o answers N for its file and for every later purge question of the save,
// which is not asked; the questions before it stand.
TEST_F(CommitTest, NoneLeavesThisAndEveryLaterFileUnasked) {
  for (const char* n : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"}) {
    PutUtil(n);
    Add(n, "dropped", {.keep = 0});
  }
  pc::QueueKey('y');  // A.ZIP
  pc::QueueKey('o');  // B.ZIP and the rest
  pc::QueueKey('y');  // would delete C.ZIP if it were asked
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(Exists("FILES/UTIL/A.ZIP"));
  for (const char* n : {"B.ZIP", "C.ZIP", "D.ZIP"}) EXPECT_TRUE(Exists(std::string("FILES/UTIL/") + n)) << n;
}

TEST_F(CommitTest, NoQuestionForEntriesWithoutAWritableFile) {
  PutUtil("RO.ZIP");
  chmod(Host("FILES/UTIL/RO.ZIP").c_str(), 0444);
  PutUtil("FILES.BBS");
  PutUtil("FILES.RAW");
  Add("RO.ZIP", "read-only", {.keep = 0});
  Add("GONE.ZIP", "missing", {.keep = 0, .missing = 1});
  Add("-", "dropped comment", {.keep = 0, .missing = 1});
  Add("", "dropped continuation", {.keep = 0, .missing = 1});
  Add("FILES.BBS", "the list", {.keep = 0});
  Add("FILES.RAW", "raw", {.keep = 0});
  // No key is queued: a question would run out of input.
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(Exists("FILES/UTIL/RO.ZIP"));
  EXPECT_TRUE(Exists("FILES/UTIL/FILES.RAW"));
  EXPECT_EQ(List("FILES/UTIL"), "");
}

TEST_F(CommitTest, NamesThatAreNotPlainFileNamesNeverReachTheDisk) {
  Put("FILES/B.ZIP", "parent", kOldDate);
  PutUtil("B.ZIP");
  for (const char* name : {"..\\B.ZIP", "/B.ZIP", "C:B.ZIP", "..", "."})
    Add(name, "odd", {.keep = 0, .missing = 0, .stamp = 1});
  EXPECT_EQ(Commit(), -2);  // no question asked
  EXPECT_EQ(bbs::FileDate(Host("FILES/B.ZIP")), kOldDate);
  EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/B.ZIP")), kOldDate);
  EXPECT_TRUE(Exists("FILES/B.ZIP"));
  EXPECT_TRUE(Exists("FILES/UTIL/B.ZIP"));
}

TEST_F(CommitTest, AMoveOfAnOddNameIsUndoneWithoutAChooser) {
  Put("FILES/B.ZIP", "parent", kOldDate);
  Add("..\\B.ZIP", "odd", {.keep = 0, .move = 1});
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(report_.MoveFailed);
  EXPECT_TRUE(Exists("FILES/B.ZIP"));
  EXPECT_FALSE(Exists("FILES/GAMES/B.ZIP"));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"..\\B.ZIP      odd"}));
}

// ---- moving ----

TEST_F(CommitTest, AMoveKeepsTheDateAndPutsTheLineBeforeACtrlZ) {
  PutUtil("TOOL.ZIP", "tool bytes");
  Put("LISTS/GAMES/FILES.BBS", Lines({"PACMAN.ZIP    Eat dots"}) + "\x1A");
  Add("STAY.ZIP", "stays", {.missing = 1});
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(report_.MoveFailed);
  EXPECT_FALSE(Exists("FILES/UTIL/TOOL.ZIP"));
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/TOOL.ZIP")), "tool bytes");
  EXPECT_EQ(bbs::FileDate(Host("FILES/GAMES/TOOL.ZIP")), kOldDate);
  EXPECT_EQ(List("LISTS/GAMES"), Lines({"PACMAN.ZIP    Eat dots", "TOOL.ZIP      A tool"}) + "\x1A");
  EXPECT_EQ(List("FILES/UTIL"), Lines({"STAY.ZIP      stays"}));
  EXPECT_EQ(pc::M.tones, 0);
}

// A moved file keeps the name it had on disk, whatever letters the list
// gives it; the destination's list gets the line as it was.
TEST_F(CommitTest, AMovedFileKeepsItsNameAsOnDisk) {
  PutUtil("550_util.zip", "util bytes");
  Put("FILES/UTIL/FILES.BBS", Lines({"550_UTIL.ZIP  Utilities"}));
  dos::File f;
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\FILES\\UTIL\\files.bbs"), dos::kOk);
  LoadList(list_, f, board_.StartStamp);
  ASSERT_EQ(list_.Count(), 1);  // the list itself is no file of the area
  list_.At(1).Keep = false;
  list_.At(1).Move = true;
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(report_.MoveFailed);
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/550_util.zip")), "util bytes");
  EXPECT_FALSE(Exists("FILES/GAMES/550_UTIL.ZIP"));
  EXPECT_FALSE(Exists("FILES/UTIL/550_util.zip"));
  EXPECT_EQ(List("LISTS/GAMES"), Lines({"550_UTIL.ZIP  Utilities"}));
}

// The commit is one operation: each directory its lookups need is read
// once, whatever it moves and purges there; another program's change since
// the load, and since an earlier commit, is in its answers.
TEST_F(CommitTest, ACommitReadsEachDirectoryOnceAndSeesChangesSinceTheLoad) {
  PutUtil("files.bbs", Lines({"ONE.ZIP       one", "TWO.ZIP       two", "THREE.ZIP     three",
                              "GONE.ZIP      gone", "KEPT.ZIP      kept"}));
  for (const char* name : {"one.zip", "two.zip", "three.zip", "gone.zip", "kept.zip"}) PutUtil(name, name);
  Put("FILES/GAMES/pacman.zip", "game");
  dos::File f;
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\FILES\\UTIL\\FILES.BBS"), dos::kOk);
  LoadList(list_, f, board_.StartStamp);
  ASSERT_EQ(list_.Count(), 5);
  // Renamed by another program after the load: the commit finds it under
  // its new letters (and moves it under the name the load found).
  ASSERT_EQ(std::rename(Host("FILES/UTIL/two.zip").c_str(), Host("FILES/UTIL/Two.Zip").c_str()), 0);
  for (int i = 1; i <= 3; ++i) {
    list_.At(i).Keep = false;
    list_.At(i).Move = true;
    PickSecondArea();
  }
  list_.At(4).Keep = false;
  pc::QueueKey('y');
  dos::SetFaults({});
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(report_.MoveFailed);
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/one.zip")), "one.zip");
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/two.zip")), "two.zip");
  EXPECT_FALSE(Exists("FILES/UTIL/Two.Zip"));
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/three.zip")), "three.zip");
  EXPECT_FALSE(Exists("FILES/UTIL/gone.zip"));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"KEPT.ZIP      kept"}));
  // FILES\UTIL\, FILES\GAMES\ and LISTS\GAMES\, once each.
  EXPECT_EQ(dos::DirectoryReads(), 3);
  // Nothing is kept for the next commit: a file another program put in the
  // other area since is seen there, and the move refused.
  Put("FILES/GAMES/Kept.zip", "another");
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\FILES\\UTIL\\FILES.BBS"), dos::kOk);
  LoadList(list_, f, board_.StartStamp);
  ASSERT_EQ(list_.Count(), 1);
  list_.At(1).Keep = false;
  list_.At(1).Move = true;
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(report_.MoveFailed);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/kept.zip")), "kept.zip");
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/Kept.zip")), "another");
}

// Old bytes after a Ctrl-Z, as DOS editors left them, near the end of the
// list or far from it: the moved files' lines go where readers see them,
// the tail stays after them.
TEST_F(CommitTest, MovedLinesGoBeforeACtrlZTailOfAnyLength) {
  for (const size_t junk : {10u, 244u}) {
    SCOPED_TRACE(junk);
    list_ = AreaList{};
    Enter(1);
    const std::string tail = "\x1A" + std::string(junk, 'j') + "\r\n";
    Put("LISTS/GAMES/FILES.BBS", Lines({"A.ZIP         a"}) + tail);
    PutUtil("M.ZIP");
    PutUtil("N.ZIP");
    Add("M.ZIP", "moving", {.keep = 0, .move = 1});
    Add("N.ZIP", "also", {.keep = 0, .move = 1});
    PickSecondArea();
    PickSecondArea();
    EXPECT_EQ(Commit(), -2);
    EXPECT_FALSE(report_.MoveFailed);
    EXPECT_EQ(List("LISTS/GAMES"),
              Lines({"A.ZIP         a", "M.ZIP         moving", "N.ZIP         also"}) + tail);
    std::filesystem::remove(Host("FILES/GAMES/M.ZIP"));
    std::filesystem::remove(Host("FILES/GAMES/N.ZIP"));
  }
}

TEST_F(CommitTest, AMovedFileTakesItsOwnLineAlongUnlessItWasEdited) {
  PutUtil("TOOL.ZIP");
  PutUtil("GAME.ZIP");
  const std::string toolLine = "tool.zip      [2]  A tool\t" + std::string(60, '=') + " wide";
  const std::string gameLine = "GAME.ZIP      A game";
  // Entries as loaded from their lines, to be moved.
  auto add = [this](const std::string& line) {
    const ListLineFields f = ReadListLine(line);
    Add(std::string(f.Name.View()), std::string(f.Description.View()), {.keep = 0, .move = 1});
    FileEntry& e = list_.At(list_.Count());
    e.FromLine = 1;
    e.Line = list_.KeepLine(line);
    e.LineEnd = "\r\n";
  };
  add(toolLine);
  add(gameLine);
  list_.At(2).Description = "A better game";
  PickSecondArea();
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(List("LISTS/GAMES"), Lines({toolLine, "GAME.ZIP      A better game"}));
}

TEST_F(CommitTest, TheMoveChooserShowsItsPromptAndAreas) {
  PutUtil("TOOL.ZIP");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  EXPECT_EQ(Commit(), bbs::kStillWaiting);
  EXPECT_EQ(ScreenText(2), "  Select an area to move TOOL.ZIP to:" + std::string(43, ' '));
  EXPECT_EQ(ScreenAttr(1, 2), 0x4E);
  const std::string screen = ScreenDump();
  EXPECT_NE(screen.find("Utilities"), std::string::npos);
  EXPECT_NE(screen.find("Games"), std::string::npos);
  EXPECT_EQ(ScreenText(1, 1, 17), "  ZUB File Editor");
  EXPECT_EQ(pc::CellChar(1, 3), 177);
}

TEST_F(CommitTest, StampedAndMovedArrivesWithTheStartStamp) {
  PutUtil("TOOL.ZIP");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1, .stamp = 1});
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(bbs::FileDate(Host("FILES/GAMES/TOOL.ZIP")), bbs::ClockStamp());
}

TEST_F(CommitTest, AMoveToAnAreaWithoutAListCreatesIt) {
  PutUtil("TOOL.ZIP");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(List("LISTS/GAMES"), Lines({"TOOL.ZIP      A tool"}));
}

TEST_F(CommitTest, TheOwnAreaOnlyShowsTheChooserAgain) {
  PutUtil("TOOL.ZIP");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  pc::QueueKey(keycode::kEnter);  // the file's own area
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(Exists("FILES/GAMES/TOOL.ZIP"));
}

// Esc at the screen's questions: in a move chooser and at a purge
// question, after a refused move kept its entry. Nothing on disk changes,
// the entries are as they were, and the report says the save was called off.
TEST_F(CommitTest, EscAtAQuestionOfTheScreenCallsTheSaveOff) {
  struct Case {
    const char* what;
    std::vector<uint8_t> answers;  // keys; 0: the second area picked
  };
  const Case cases[] = {
      {"Esc in the first move chooser", {keycode::kEsc}},
      {"Esc in the second, after a refusal", {0, keycode::kEsc}},
      {"Esc at the purge question", {0, 0, keycode::kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.Entries.clear();
    PutUtil("FIRST.ZIP", "first");
    Put("FILES/GAMES/FIRST.ZIP", "already there");
    PutUtil("SECOND.ZIP", "second");
    PutUtil("OLD.ZIP", "old");
    PutUtil("STAMP.ZIP", "stamp");
    Add("FIRST.ZIP", "refused", {.keep = 0, .move = 1});
    Add("SECOND.ZIP", "moved", {.keep = 0, .move = 1});
    Add("OLD.ZIP", "dropped", {.keep = 0});
    Add("STAMP.ZIP", "stamped", {.stamp = 1});
    const std::vector<FileEntry> before = list_.Entries;
    for (const uint8_t k : c.answers) {
      if (k == 0) {
        PickSecondArea();
      } else {
        pc::QueueKey(k);
      }
    }
    EXPECT_EQ(Commit(), -2);
    EXPECT_EQ(report_.Result, CommitReport::Outcome::CalledOff);
    EXPECT_EQ(pc::QueuedEvents(), 0);
    EXPECT_EQ(list_.Entries, before);
    EXPECT_EQ(List("FILES/UTIL"), "<none>");
    EXPECT_EQ(List("LISTS/GAMES"), "<none>");
    EXPECT_EQ(ReadFile(Host("FILES/UTIL/SECOND.ZIP")), "second");
    EXPECT_FALSE(Exists("FILES/GAMES/SECOND.ZIP"));
    EXPECT_TRUE(Exists("FILES/UTIL/OLD.ZIP"));
    EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/STAMP.ZIP")), kOldDate);
    EXPECT_EQ(ChooserNotice(), "");
  }
}

TEST_F(CommitTest, ARefusedMoveIsUndoneAndTheRightEntryReturns) {
  PutUtil("FIRST.ZIP", "first");
  PutUtil("SECOND.ZIP", "second here");
  Put("FILES/GAMES/SECOND.ZIP", "already there");
  Add("KEEP.ZIP", "kept", {.missing = 1});
  Add("FIRST.ZIP", "First", {.keep = 0, .move = 1});
  Add("SECOND.ZIP", "Second", {.keep = 0, .move = 1});
  PickSecondArea();
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(report_.MoveFailed);
  EXPECT_EQ(List("FILES/UTIL"), Lines({"KEEP.ZIP      kept", "SECOND.ZIP    Second"}));
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/SECOND.ZIP")), "second here");
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/SECOND.ZIP")), "already there");
  EXPECT_TRUE(Exists("FILES/GAMES/FIRST.ZIP"));
  EXPECT_EQ(List("LISTS/GAMES"), Lines({"FIRST.ZIP     First"}));
  EXPECT_NE(ScreenText(2), kUndoing);  // no copy failed
  EXPECT_EQ(pc::M.tones, 2);           // the refusal's
  EXPECT_NE(ChooserNotice().View().find("NOT MOVED: Games ALREADY HOLDS SECOND.ZIP"), std::string_view::npos);
}

TEST_F(CommitTest, TheRefusalShowsItsTextAndBeepsTwice) {
  PutUtil("SECOND.ZIP");
  Put("FILES/GAMES/SECOND.ZIP", "already there");
  Add("SECOND.ZIP", "Second", {.keep = 0, .move = 1});
  PickSecondArea();
  // The purge question of a later entry stops the run right after the move.
  PutUtil("LATER.ZIP");
  Add("LATER.ZIP", "later", {.keep = 0});
  EXPECT_EQ(Commit(), bbs::kStillWaiting);
  EXPECT_EQ(pc::M.tones, 2);
  EXPECT_EQ(list_.At(1).Keep, 1);
}

TEST_F(CommitTest, AFailedCopyIsUndoneSilentlyAndLeavesNothingBehind) {
  AddArea("Nowhere", "C:\\NOWHERE\\", "C:\\NOWHERE\\");
  PutUtil("TOOL.ZIP", "tool");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  pc::QueueScan(scan::kDown);
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/TOOL.ZIP")), "tool");
  EXPECT_FALSE(Exists("NOWHERE"));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"TOOL.ZIP      A tool"}));
  EXPECT_EQ(pc::M.tones, 2);  // only the undo's
  EXPECT_EQ(ScreenText(2), kUndoing);
  EXPECT_NE(ChooserNotice().View().find("ERROR WITH COPY OF TOOL.ZIP TO Nowhere: NO SUCH DIRECTORY"),
            std::string_view::npos)
      << ChooserNotice().View();
}

TEST_F(CommitTest, AMoveOfAFileGoneSinceTheLoadIsUndone) {
  Add("GONE.ZIP", "A tool", {.keep = 0, .move = 1});
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(Exists("FILES/GAMES/GONE.ZIP"));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"GONE.ZIP      A tool"}));
}

TEST_F(CommitTest, AMoveNoOtherAreaCanTakeFailsWithoutAChooser) {
  board_.AreaTable.Count = 1;
  PutUtil("TOOL.ZIP");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  EXPECT_EQ(Commit(), -2);  // no key was needed
  EXPECT_TRUE(Exists("FILES/UTIL/TOOL.ZIP"));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"TOOL.ZIP      A tool"}));
  EXPECT_NE(ScreenText(2), kUndoing);
  EXPECT_NE(ChooserNotice().View().find("NO OTHER AREA CAN TAKE TOOL.ZIP"), std::string_view::npos);
}

TEST_F(CommitTest, TheUndoKeepsLinesMovedIntoAnAreaSharingThisList) {
  AddArea("Other", "C:\\FILES\\OTHER\\", "C:\\FILES\\UTIL\\");
  MakeDirs(Host("FILES/OTHER"));
  PutUtil("X.ZIP");
  PutUtil("Y.ZIP");
  PutUtil("Z.ZIP");
  Put("FILES/OTHER/Y.ZIP", "taken");
  Add("K.ZIP", "kept", {.missing = 1});
  Add("X.ZIP", "Moves", {.keep = 0, .move = 1});
  Add("Y.ZIP", "Refused", {.keep = 0, .move = 1});
  Add("Z.ZIP", "Moves too", {.keep = 0, .move = 1});
  for (int n = 0; n < 3; ++n) {
    pc::QueueScan(scan::kDown);
    pc::QueueScan(scan::kDown);
    pc::QueueKey(keycode::kEnter);
  }
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(Exists("FILES/OTHER/X.ZIP"));
  EXPECT_TRUE(Exists("FILES/OTHER/Z.ZIP"));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"K.ZIP         kept", "Y.ZIP         Refused", "X.ZIP         Moves",
                                       "Z.ZIP         Moves too"}));
}

}  // namespace
