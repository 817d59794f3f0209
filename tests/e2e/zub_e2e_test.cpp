// zub in a real terminal: tmux runs the real binary on a BBS tree made in a
// temporary directory; each test checks the screen and the files on disk.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/archive_maker.h"
#include "tests/support/temp_dir.h"

namespace {

class ZubEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeUtilitiesAndGamesBoard(tree.path());
  }

  std::unique_ptr<TmuxSession> StartZub(int lines = 25, std::map<std::string, std::string> env = {}) {
    env["ZUB_DRIVE_C"] = tree / "c";
    env["ZUB_CLOCK"] = "2026-12-20 10:30:00";
    return std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                         tree.path(), env, 80, lines);
  }

  TempDir tree;
};

constexpr const char* kChooserLine =
    "  Use the cursor keys to choose the file area you wish to edit  Escape to Quit";

TEST_F(ZubEndToEnd, TypicalVisitAddsDescribesKeepsAndPurges) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", ListLine("OLDTOOL.ZIP", "An old tool"));
  WriteFile(tree / "c/FILES/UTIL/OLDTOOL.ZIP", "old");
  WriteFile(tree / "c/FILES/UTIL/NEWTOOL.ZIP", "new");
  SetFileDate(tree / "c/FILES/UTIL/NEWTOOL.ZIP", 1996, 12, 24);

  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  ASSERT_NE(zub->Screen().find("Utilities"), std::string::npos);
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
  EXPECT_EQ(zub->Line(4).rfind("NEWTOOL.ZIP   12/24/96   D     *** No Description! ***", 0), 0u)
      << zub->Screen();

  zub->Keys("F2");  // drop OLDTOOL.ZIP
  ASSERT_TRUE(zub->WaitFor("OLDTOOL.ZIP")) << zub->Screen();
  zub->Keys("Down");
  zub->Keys("C-e");
  zub->Text("A new tool for everyone");
  // Described, NEWTOOL.ZIP stays in the list: its D is gone at once, while
  // the description is still being typed, and stays gone past the edit.
  ASSERT_TRUE(zub->WaitFor("NEWTOOL.ZIP   12/24/96         A new tool for everyone")) << zub->Screen();
  zub->Keys("Up");
  ASSERT_TRUE(zub->WaitFor("NEWTOOL.ZIP   12/24/96         A new tool for everyone")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Purge OLDTOOL.ZIP from disk? >")) << zub->Screen();
  zub->Text("y");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Thank you for using ZUB File Editor!")) << zub->Screen();
  EXPECT_EQ(zub->WaitExit(), 0);

  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"), ListLine("NEWTOOL.ZIP", "A new tool for everyone"));
  EXPECT_FALSE(PathExists(tree / "c/FILES/UTIL/OLDTOOL.ZIP"));
  EXPECT_TRUE(PathExists(tree / "c/FILES/UTIL/NEWTOOL.ZIP"));
}

// A real list of 667 lines, its descriptions on several lines each, ended by
// a Ctrl-Z.
std::string NightOwlList() { return CorpusList("files_bbs-night_owl_7-1992.bbs"); }

TEST_F(ZubEndToEnd, ARealListComesBackAsItWasAndSortsWithItsDescriptionsWhole) {
  const std::string list = NightOwlList();
  ASSERT_GT(list.size(), 40000U);
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", list);
  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
  // The continuation line shows where it stands in the file.
  EXPECT_EQ(zub->Line(4), std::string(31, ' ') + "| game.  Has 3-D \"fast\" game play, Soundblaster")
      << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"), list);

  // Sorted by description, each file keeps its lines under it.
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
  zub->Keys("F5");
  ASSERT_TRUE(zub->WaitFor("Sort by <N>ame")) << zub->Screen();
  zub->Text("d");
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  const std::string sorted = ReadFile(tree / "c/LISTS/UTIL/files.bbs");
  EXPECT_NE(sorted, list);
  EXPECT_EQ(sorted.size(), list.size());
  const std::string wolf = list.substr(0, list.find("ADR11A.ZIP"));
  EXPECT_NE(sorted.find("\n" + wolf), std::string::npos) << wolf;
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

TEST_F(ZubEndToEnd, CtrlGDescribesAnArchiveFromItsFileIdDiz) {
  const std::string list = ListLine("TOOL.ZIP", "*** No Description! ***") + "              | old line\r\n" +
                           ListLine("PLAIN.ZIP", "Plain");
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", list);
  WriteFile(tree / "c/FILES/UTIL/TOOL.ZIP",
            MakeArchive(ArchiveKind::Zip,
                        {{"TOOL.EXE", "MZ"},
                         {"FILE_ID.DIZ", "Super Tool v2.0\r\nDoes \xB3 all.\r\n\r\nFreeware\r\n\x1A"}}));
  WriteFile(tree / "c/FILES/UTIL/PLAIN.ZIP", "no archive");

  auto zub = StartZub();
  for (const char* end : {"Escape", "F1"}) {
    ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
    zub->Keys("Enter");
    ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
    zub->Keys("C-g");
    ASSERT_TRUE(zub->WaitFor("Super Tool v2.0")) << zub->Screen();
    EXPECT_NE(zub->Line(4).find("Does \xE2\x94\x82 all."), std::string::npos) << zub->Screen();
    EXPECT_NE(zub->Line(6).find("Freeware"), std::string::npos) << zub->Screen();
    zub->Keys("Down Down Down Down C-g");  // PLAIN.ZIP: a beep, nothing else
    zub->Keys(end);
    if (std::string(end) == "Escape") {
      ASSERT_TRUE(zub->WaitFor("Abandon all changes? >")) << zub->Screen();
      zub->Text("y");
      ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
      EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"), list);
    }
  }
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
            ListLine("TOOL.ZIP", "Super Tool v2.0") + ListLine("", "Does \xB3 all.") + ListLine("", "") +
                ListLine("", "Freeware") + ListLine("PLAIN.ZIP", "Plain"));
}

TEST_F(ZubEndToEnd, FatalErrorScreenAndExitCode) {
  std::remove((tree / "c/BBS/FILES.RA").c_str());
  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor("FLSEARCH.CTL not found!")) << zub->Screen();
  EXPECT_NE(zub->Screen().find("E R R O R"), std::string::npos);
  EXPECT_EQ(zub->WaitExit(), 1);
}

TEST_F(ZubEndToEnd, MoveKeepsTheDateAndPutsTheLineBeforeTheDestinationListsCtrlZ) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", ListLine("GAME.ZIP", "A game in the wrong area"));
  WriteFile(tree / "c/FILES/UTIL/GAME.ZIP", std::string(5000, 'g'));
  SetFileDate(tree / "c/FILES/UTIL/GAME.ZIP", 1994, 5, 6, 7, 8);
  WriteFile(tree / "c/FILES/GAMES/files.bbs", ListLine("CHESS.ZIP", "Chess") + "\x1A");

  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("GAME.ZIP")) << zub->Screen();
  zub->Keys("F3");
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Select an area to move GAME.ZIP to:")) << zub->Screen();
  zub->Keys("Escape");  // calls the save off: back in the list, the move flag as it was
  ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).rfind("GAME.ZIP      05/06/94   D   T A game in the wrong area", 0), 0u)
      << zub->Screen();
  EXPECT_TRUE(PathExists(tree / "c/FILES/UTIL/GAME.ZIP"));
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Select an area to move GAME.ZIP to:")) << zub->Screen();
  zub->Keys("Down");
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);

  EXPECT_FALSE(PathExists(tree / "c/FILES/UTIL/GAME.ZIP"));
  EXPECT_EQ(ReadFile(tree / "c/FILES/GAMES/GAME.ZIP"), std::string(5000, 'g'));
  EXPECT_EQ(FileDate(tree / "c/FILES/GAMES/GAME.ZIP"), "1994-05-06 07:08");
  EXPECT_EQ(ReadFile(tree / "c/FILES/GAMES/files.bbs"),
            ListLine("CHESS.ZIP", "Chess") + ListLine("GAME.ZIP", "A game in the wrong area") + "\x1A");
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"), "");
}

// Three sessions: the second is refused the area the first has open, works
// in another one and moves a file into the first one's area; a third is
// refused as well, also when the move put a new list in the place of one
// ended by a Ctrl-Z; the first one's save keeps the moved line.
TEST_F(ZubEndToEnd, ThreeSessionsOnOneBoard) {
  for (const std::string tail : {"", "\x1a"}) {
    SCOPED_TRACE(tail.empty() ? "a list without a Ctrl-Z" : "a list ended by a Ctrl-Z");
    WriteFile(tree / "c/LISTS/UTIL/files.bbs", ListLine("TOOL.ZIP", "A tool") + tail);
    WriteFile(tree / "c/FILES/UTIL/TOOL.ZIP", "tool");
    std::filesystem::remove(tree / "c/FILES/UTIL/UTIL.ZIP");
    WriteFile(tree / "c/FILES/GAMES/files.bbs", ListLine("UTIL.ZIP", "A utility among the games"));
    WriteFile(tree / "c/FILES/GAMES/UTIL.ZIP", "util");

    auto first = StartZub();
    ASSERT_TRUE(first->WaitFor(kChooserLine)) << first->Screen();
    first->Keys("Enter");
    ASSERT_TRUE(first->WaitFor("TOOL.ZIP")) << first->Screen();

    auto second = StartZub();
    ASSERT_TRUE(second->WaitFor(kChooserLine)) << second->Screen();
    second->Keys("Enter");
    ASSERT_TRUE(second->WaitFor("A R E A   I N   U S E   B Y   A N O T H E R   Z U B")) << second->Screen();
    second->Keys("Down");
    second->Keys("Enter");
    ASSERT_TRUE(second->WaitFor("UTIL.ZIP")) << second->Screen();
    second->Keys("F3");
    second->Keys("F1");
    ASSERT_TRUE(second->WaitFor("Select an area to move UTIL.ZIP to:")) << second->Screen();
    second->Keys("Enter");  // Utilities, the first area
    ASSERT_TRUE(second->WaitFor(kChooserLine)) << second->Screen();
    second->Keys("Escape");
    EXPECT_EQ(second->WaitExit(), 0);
    EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/UTIL.ZIP"), "util");

    auto third = StartZub();
    ASSERT_TRUE(third->WaitFor(kChooserLine)) << third->Screen();
    third->Keys("Enter");
    ASSERT_TRUE(third->WaitFor("A R E A   I N   U S E   B Y   A N O T H E R   Z U B")) << third->Screen();
    third->Keys("Escape");
    EXPECT_EQ(third->WaitExit(), 0);

    first->Keys("F1");
    ASSERT_TRUE(first->WaitFor(kChooserLine)) << first->Screen();
    first->Keys("Escape");
    EXPECT_EQ(first->WaitExit(), 0);
    EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
              ListLine("TOOL.ZIP", "A tool") + ListLine("UTIL.ZIP", "A utility among the games") + tail);
    EXPECT_FALSE(PathExists(tree / "c/LISTS/UTIL/files.bbs~1"));
  }
}

TEST_F(ZubEndToEnd, FiftyLineTerminalGivesTheBigScreen) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", "");
  auto zub = StartZub(50);
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  // The shaded background reaches line 50.
  EXPECT_NE(zub->Line(50).find("\u2592\u2592\u2592"), std::string::npos) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

// The list uses every line the terminal has: rows from line 3, the
// position on the last line; 24 lines lose one row of the 25-line screen.
TEST_F(ZubEndToEnd, TheListFillsEveryLineOfTheTerminal) {
  std::string list;
  for (int i = 1; i <= 60; ++i)
    list += ListLine("F" + std::to_string(i) + ".ZIP", "File " + std::to_string(i));
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", list);
  for (const int lines : {24, 25, 30, 50}) {
    SCOPED_TRACE(lines);
    auto zub = StartZub(lines);
    ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
    zub->Keys("Enter");
    ASSERT_TRUE(zub->WaitFor(" 1/60")) << zub->Screen();
    const std::string last = "F" + std::to_string(lines - 3) + ".ZIP";
    EXPECT_EQ(zub->Line(lines - 1).rfind(last, 0), 0u) << zub->Screen();
    EXPECT_NE(zub->Line(lines).find(" 1/60"), std::string::npos) << zub->Screen();
    zub->Keys("PgDn");
    ASSERT_TRUE(zub->WaitFor(" " + std::to_string(lines - 2) + "/60")) << zub->Screen();
    EXPECT_EQ(zub->Line(3).rfind("F" + std::to_string(lines - 2) + ".ZIP", 0), 0u) << zub->Screen();
    zub->Keys("Escape");
    ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
    zub->Keys("Escape");
    EXPECT_EQ(zub->WaitExit(), 0);
  }
}

// A terminal made too small in the middle of an edit says what it needs and
// takes only Esc and Ctrl-C: Esc leaves the visit as it would, asking first
// about the change once the screen is large enough to ask; Ctrl-C is Esc.
TEST_F(ZubEndToEnd, TooSmallInTheMiddleOfAnEditStillQuits) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", ListLine("A.ZIP", "First"));
  auto zub = StartZub(30);
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor(" 1/1")) << zub->Screen();
  zub->Text("Typed");
  ASSERT_TRUE(zub->WaitFor("Typed")) << zub->Screen();
  zub->Resize(80, 23);
  ASSERT_TRUE(zub->WaitFor("Terminal too small: 80 columns x 24 lines needed")) << zub->Screen();
  EXPECT_NE(zub->Screen().find("Esc or Ctrl-C quits"), std::string::npos) << zub->Screen();
  zub->Text("xyz");
  zub->Keys("Escape");
  zub->Resize(80, 30);
  ASSERT_TRUE(zub->WaitFor("Abandon all changes? >")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).rfind("A.ZIP", 0), 0u);
  EXPECT_NE(zub->Line(3).find("Typed"), std::string::npos) << zub->Screen();
  EXPECT_EQ(zub->Screen().find("xyz"), std::string::npos) << zub->Screen();
  zub->Text("y");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Resize(70, 20);
  ASSERT_TRUE(zub->WaitFor("Terminal too small")) << zub->Screen();
  zub->Keys("C-c");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"), ListLine("A.ZIP", "First"));
}

TEST_F(ZubEndToEnd, EscapeSequenceInADescriptionShowsAsGlyphs) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", ListLine("EVIL.ZIP", "Look \x1b[2J\x1b]0;pwned\x07 here"));
  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("EVIL.ZIP")) << zub->Screen();
  // ESC shows as a left arrow, BEL as a bullet; the banner is still there.
  EXPECT_NE(zub->Screen().find("Look \u2190[2J\u2190]0;pwned\u2022 here"), std::string::npos)
      << zub->Screen();
  EXPECT_NE(zub->Line(1).find("ZUB File Editor VERSION 2.0"), std::string::npos);
  EXPECT_EQ(zub->PaneMode("#{pane_title}").find("pwned"), std::string::npos);
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kChooserLine));
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

// ü and é arrive from the terminal as UTF-8 and are the PC characters 129
// and 130, the codes of the mouse moving down and left: they are typed.
TEST_F(ZubEndToEnd, LettersTypedOnAUtf8TerminalGoIntoTheDescription) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", ListLine("ONE.ZIP", "First") + ListLine("TWO.ZIP", "Second"));
  WriteFile(tree / "c/FILES/UTIL/ONE.ZIP", "1");
  WriteFile(tree / "c/FILES/UTIL/TWO.ZIP", "2");
  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
  zub->Keys("C-e");
  zub->Text("M\u00fcller caf\u00e9");
  ASSERT_TRUE(zub->WaitFor("M\u00fcller caf\u00e9")) << zub->Screen();
  EXPECT_NE(zub->Line(3).find("ONE.ZIP"), std::string::npos) << zub->Screen();
  EXPECT_NE(zub->Line(3).find("M\u00fcller caf\u00e9"), std::string::npos) << zub->Screen();
  EXPECT_NE(zub->Line(4).find("Second"), std::string::npos) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
            ListLine("ONE.ZIP", "M\x81ller caf\x82") + ListLine("TWO.ZIP", "Second"));
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

// After every way out the terminal is as it was: no mouse reporting, the
// normal screen, a visible cursor.
void ExpectRestored(TmuxSession& s) {
  EXPECT_EQ(s.PaneMode("#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}"), "000");
  EXPECT_EQ(s.PaneMode("#{alternate_on}"), "0");
  EXPECT_EQ(s.PaneMode("#{cursor_flag}"), "1");
}

TEST_F(ZubEndToEnd, TerminalRestoredAfterTheNormalEnd) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", "");
  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_EQ(zub->WaitExit(), 0);
  ExpectRestored(*zub);
}

TEST_F(ZubEndToEnd, TerminalRestoredAfterTheFatalError) {
  std::remove((tree / "c/BBS/FILES.RA").c_str());
  auto zub = StartZub();
  ASSERT_EQ(zub->WaitExit(), 1);
  ExpectRestored(*zub);
}

TEST_F(ZubEndToEnd, TerminalRestoredAfterAFatalError) {
  WriteFile(tree / "c/BBS/FILES.RA", "");  // a catalogue without any area
  auto zub = StartZub();
  ASSERT_EQ(zub->WaitExit(), 1);
  EXPECT_TRUE(zub->WaitFor("No file areas found!")) << zub->Screen();
  ExpectRestored(*zub);
}

class ZubSignals : public ZubEndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(ZubSignals, TerminalRestoredAfterASignal) {
  WriteFile(tree / "c/LISTS/UTIL/files.bbs", "");
  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Signal(GetParam());
  EXPECT_EQ(zub->WaitExit(), 128 + GetParam());
  ExpectRestored(*zub);
}

INSTANTIATE_TEST_SUITE_P(FromOutside, ZubSignals, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
