// zub on terminals of 80x24 and larger, in tmux: every screen is whole,
// and on a wide one a file's long line is seen and edited whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

// A line whose description goes on 33 columns past the 47.
constexpr const char* kLongLine =
    "WWCALC10.ZIP  Windows calculator with a paper tape and memories, shareware From WilsonWinWare.";

class WideScreenEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeUtilitiesAndGamesBoard(tree.path());
    WriteFile(tree / "c/LISTS/UTIL/files.bbs", std::string(kLongLine) + "\r\n" + ListLine("FOO.ZIP", "foo"));
    WriteFile(tree / "c/FILES/UTIL/WWCALC10.ZIP", "calc");
    WriteFile(tree / "c/FILES/UTIL/FOO.ZIP", "foo");
  }

  std::unique_ptr<TmuxSession> StartZub(int cols, int lines) {
    std::map<std::string, std::string> env{{"ZUB_DRIVE_C", tree / "c"}, {"ZUB_CLOCK", "2026-12-20 10:30:00"}};
    return std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                         tree.path(), env, cols, lines);
  }

  TempDir tree;
};

TEST_F(WideScreenEndToEnd, EveryScreenIsWholeAtEverySize) {
  struct Size {
    int cols, lines;
  };
  for (const Size size : {Size{80, 24}, Size{100, 30}, Size{132, 50}, Size{200, 60}}) {
    SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.lines));
    auto zub = StartZub(size.cols, size.lines);
    ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
    EXPECT_NE(zub->Screen().find("Games"), std::string::npos) << zub->Screen();
    zub->Keys("Enter");
    ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
    // The position readout at the right end of the last line (" 1/2 ",
    // its last blank kept off by the capture).
    const std::string last = zub->Line(size.lines);
    EXPECT_EQ(last, std::string(static_cast<size_t>(size.cols - 5), ' ') + " 1/2") << zub->Screen();
    // The row shows as much of the line as the field reaches: all of it
    // from 132 columns on, else an arrow at the field's edge says it goes on.
    const std::string text = std::string(kLongLine).substr(14);
    const size_t width = static_cast<size_t>(size.cols - 33);
    EXPECT_EQ(zub->Line(3).substr(31),
              text.size() > width ? text.substr(0, width - 1) + "\xE2\x86\x92" : text)
        << zub->Screen();
    // The help window opens whole and closes again.
    zub->Keys("F10");
    ASSERT_TRUE(zub->WaitFor(">>>Any Key Continues<<<")) << zub->Screen();
    EXPECT_NE(zub->Screen().find("This Quick-Help screen"), std::string::npos) << zub->Screen();
    zub->Keys("Enter");
    ASSERT_TRUE(zub->WaitGone(">>>Any Key Continues<<<")) << zub->Screen();
    // The question on leaving after a change, then the chooser again.
    zub->Text("x");
    zub->Keys("Escape");
    ASSERT_TRUE(zub->WaitFor("Abandon")) << zub->Screen();
    zub->Text("y");
    ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
    zub->Keys("Escape");
    EXPECT_EQ(zub->WaitExit(), 0);
  }
}

TEST_F(WideScreenEndToEnd, ALongLineIsEditedAtItsEndAndSavedWhole) {
  auto zub = StartZub(132, 50);
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("WilsonWinWare.")) << zub->Screen();
  zub->Keys("End");
  zub->Text(" 2.0");
  ASSERT_TRUE(zub->WaitFor("WilsonWinWare. 2.0")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
            std::string(kLongLine) + " 2.0\r\n" + ListLine("FOO.ZIP", "foo"));
}

// A continuation line longer than the screen: an arrow at the row's right
// edge; End goes to its real end, the field scrolls sideways to show what
// is typed there, and the save appends it to the line.
TEST_F(WideScreenEndToEnd, ALongContinuationLineScrollsSidewaysAndIsSavedWhole) {
  const std::string continuation =
      "  Needs a VGA card, a mouse and 4 MB of memory; runs under DOS 5 or later, "
      "Windows 3.1 and OS/2 2.1 in a full-screen session.";
  WriteFile(tree / "c/LISTS/UTIL/files.bbs",
            std::string(kLongLine) + "\r\n" + continuation + "\r\n" + ListLine("FOO.ZIP", "foo"));
  auto zub = StartZub(80, 24);
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("FOO.ZIP")) << zub->Screen();
  EXPECT_EQ(zub->Line(4), continuation.substr(0, 79) + "\xE2\x86\x92") << zub->Screen();
  zub->Keys("Down End");
  zub->Text(" Shareware.");
  ASSERT_TRUE(zub->WaitFor("full-screen session. Shareware.")) << zub->Screen();
  EXPECT_EQ(zub->Line(4).rfind("  \xE2\x86\x90", 0), 0u) << zub->Screen();  // the left arrow
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
            std::string(kLongLine) + "\r\n" + continuation + " Shareware.\r\n" + ListLine("FOO.ZIP", "foo"));
}

}  // namespace

namespace {

// Resizes while zub runs: the chooser, the list with a description being
// edited, the help window and the question are laid out again at each new
// size, and what was typed goes on where it stood.
TEST_F(WideScreenEndToEnd, AResizeLaysEveryScreenOutAgain) {
  auto zub = StartZub(132, 50);
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Resize(80, 24);
  ASSERT_TRUE(zub->WaitFor("Games")) << zub->Screen();
  EXPECT_NE(zub->Line(2).find("Escape to Quit"), std::string::npos) << zub->Screen();
  zub->Resize(132, 50);
  ASSERT_TRUE(zub->WaitFor("Games")) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("WilsonWinWare.")) << zub->Screen();
  zub->Keys("End");
  zub->Text(" 2");
  ASSERT_TRUE(zub->WaitFor("WilsonWinWare. 2")) << zub->Screen();
  // Narrower in the middle of the edit: the field scrolls to show the
  // cursor, and what is typed goes on at the line's end.
  zub->Resize(80, 24);
  ASSERT_TRUE(zub->WaitFor(std::string(75, ' ') + " 1/2")) << zub->Screen();
  zub->Text(".0");
  ASSERT_TRUE(zub->WaitFor("WilsonWinWare. 2.0")) << zub->Screen();
  EXPECT_NE(zub->Line(3).find("\xE2\x86\x90"), std::string::npos) << zub->Screen();  // the left arrow
  zub->Resize(200, 60);
  ASSERT_TRUE(zub->WaitFor(std::string(195, ' ') + " 1/2")) << zub->Screen();
  EXPECT_NE(zub->Line(3).find("WWCALC10.ZIP  01/05/27         Windows calculator"), std::string::npos)
      << zub->Screen();
  EXPECT_NE(zub->Line(3).find("WilsonWinWare. 2.0"), std::string::npos) << zub->Screen();
  EXPECT_NE(zub->Line(2).find("F10=Help"), std::string::npos) << zub->Screen();

  zub->Keys("F10");
  ASSERT_TRUE(zub->WaitFor(">>>Any Key Continues<<<")) << zub->Screen();
  zub->Resize(80, 24);
  ASSERT_TRUE(zub->WaitFor(std::string(75, ' ') + " 1/2")) << zub->Screen();
  EXPECT_NE(zub->Screen().find(">>>Any Key Continues<<<"), std::string::npos) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitGone(">>>Any Key Continues<<<")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).rfind("WWCALC10.ZIP", 0), 0u) << zub->Screen();
  EXPECT_EQ(zub->Line(4).rfind("FOO.ZIP", 0), 0u) << zub->Screen();

  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Abandon all changes? >")) << zub->Screen();
  zub->Resize(100, 30);
  ASSERT_TRUE(zub->WaitFor(std::string(95, ' ') + " 1/2")) << zub->Screen();
  EXPECT_NE(zub->Line(2).find("Abandon all changes? >"), std::string::npos) << zub->Screen();
  zub->Text("n");
  ASSERT_TRUE(zub->WaitFor("F1=Save")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  // Too small: the notice names the least the screen needs, and Esc quits.
  zub->Resize(70, 20);
  ASSERT_TRUE(zub->WaitFor("Terminal too small: 80 columns x 24 lines needed")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
            std::string(kLongLine) + " 2.0\r\n" + ListLine("FOO.ZIP", "foo"));
}

// A paste of 4 KB into a description: what the field holds goes in, the
// line breaks as blanks, the rest beeps; nothing of it is a command, and
// the keys after it work.
TEST_F(WideScreenEndToEnd, APasteOf4KbGoesInAsFarAsTheFieldHolds) {
  auto zub = StartZub(200, 60);
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("FOO.ZIP")) << zub->Screen();
  zub->Keys("Down End");
  std::string text;
  for (int i = 10; text.size() < 4096; ++i)
    text += "Pasted line " + std::to_string(i) + " of a longer note.\n";
  zub->Paste(text);
  std::string joined = text;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  std::string want = ("foo" + joined).substr(0, 222);
  while (want.back() == ' ') want.pop_back();
  ASSERT_TRUE(zub->WaitFor(want.substr(want.size() - 30))) << zub->Screen();
  EXPECT_NE(zub->Line(60).find(" 2/2"), std::string::npos) << zub->Screen();  // no Enter acted
  zub->Keys("Up");
  ASSERT_TRUE(zub->WaitFor(" 1/2")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/UTIL/files.bbs"),
            std::string(kLongLine) + "\r\n" + ListLine("FOO.ZIP", want));
}

}  // namespace
