// zub in a real terminal on a real list of 1,246 lines: a description that
// stops at its end, keys that do only what they say, Esc that calls off only
// what it is in and asks before leaving changes, undo and redo of every kind
// of change, and a mouse that moves the cursor only when asked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/archive_maker.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kChooserLine =
    "  Use the cursor keys to choose the file area you wish to edit  Escape to Quit";
constexpr const char* kKeyHelp = "F1=Save F2=Del";
constexpr const char* kAbandon = "Abandon all changes? >";

// "Expanding your BBS" (1995): 1,246 lines, most files with several further
// lines. Its first files are 1LINE14B.ZIP (lines 1-5), 4CAST104.ZIP (6-9),
// 4CORNR11.ZIP (10-12), 5DWS16.ZIP (13-14) and 10CD104.ZIP (15-29).
std::string RealList() {
  const char* root = std::getenv("ZUB_SOURCE_DIR");
  const std::filesystem::path here = root != nullptr ? std::filesystem::path(root) / "tests/e2e"
                                                     : std::filesystem::path(__FILE__).parent_path();
  return ReadFile(here / "../editor/filelist/data/files_bbs-expanding_your_bbs-david_wolfe-1995.bbs");
}

// The list's rows: the screen below the banner and the key-help line,
// without the last line, whose end shows where the cursor is.
std::string ListRows(TmuxSession& zub) {
  const std::string screen = zub.Screen();
  size_t at = 0;
  for (int i = 0; i < 2 && at != std::string::npos; ++i) at = screen.find('\n', at) + 1;
  std::string rows = screen.substr(at);
  // The last line's end shows where the cursor is, not what the list holds.
  const size_t last = rows.rfind('\n', rows.size() >= 2 ? rows.size() - 2 : 0);
  if (last != std::string::npos) rows.resize(last + 1);
  return rows;
}

// Waits until `ok` holds, for five seconds at most.
bool WaitUntil(const std::function<bool()>& ok) {
  for (int t = 0; t < 5000; t += 50) {
    if (ok()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Waits until line `line` of the screen satisfies `ok`.
bool WaitForLine(TmuxSession& zub, int line, const std::function<bool(const std::string&)>& ok) {
  return WaitUntil([&] { return ok(zub.Line(line)); });
}

// The flag columns of a row (23-31): missing, D, S, T.
std::string Flags(const std::string& row) { return row.size() < 31 ? "" : row.substr(22, 9); }

// Waits until the terminal's cursor stands on screen line `line`.
bool WaitForCursorLine(TmuxSession& zub, int line) {
  return WaitUntil([&] { return zub.PaneMode("#{cursor_y}") == std::to_string(line - 1); });
}

class RealListEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeUtilitiesAndGamesBoard(tree.path());
    list = RealList();
    ASSERT_GT(list.size(), 90000U);
    WriteFile(tree / "c/LISTS/UTIL/files.bbs", list);
    // The first files are on disk; 4CAST104.ZIP carries a FILE_ID.DIZ.
    for (const char* name : {"1LINE14B.ZIP", "4CORNR11.ZIP", "5DWS16.ZIP", "10CD104.ZIP"})
      WriteFile(tree / ("c/FILES/UTIL/" + std::string(name)), name);
    WriteFile(
        tree / "c/FILES/UTIL/4CAST104.ZIP",
        MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "4Cast 1.04\r\nWeather forecasts for callers"}}));
  }

  // zub started and the Utilities area open.
  std::unique_ptr<TmuxSession> OpenArea() {
    std::map<std::string, std::string> env{{"ZUB_DRIVE_C", tree / "c"}, {"ZUB_CLOCK", "2026-12-20 10:30:00"}};
    auto zub = std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                             tree.path(), env, 80, 25);
    EXPECT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
    zub->Keys("Enter");
    EXPECT_TRUE(zub->WaitFor(kKeyHelp)) << zub->Screen();
    EXPECT_TRUE(zub->WaitFor("1LINE14B.ZIP")) << zub->Screen();
    return zub;
  }
  void Quit(TmuxSession& zub) {
    ASSERT_TRUE(zub.WaitFor(kChooserLine)) << zub.Screen();
    zub.Keys("Escape");
    EXPECT_EQ(zub.WaitExit(), 0);
  }
  bool OnDisk(const char* name) const { return PathExists(tree / ("c/FILES/UTIL/" + std::string(name))); }
  std::string ListOnDisk() const { return ReadFile(tree / "c/LISTS/UTIL/files.bbs"); }

  TempDir tree;
  std::string list;
};

// End, then 30 characters on a description that goes on past its field:
// the field scrolls sideways and they go in after the line's real end; the
// keys that name no command type nothing. The save adds those 30 bytes.
TEST_F(RealListEndToEnd, TypingAtTheEndOfAFullFieldAppendsAndKeysOfNoCommandTypeNothing) {
  auto zub = OpenArea();
  zub->Keys("End");
  zub->Text("abcdefghijklmnopqrstuvwxyz0123");
  // The field shows the text's end, an arrow at its left edge.
  ASSERT_TRUE(zub->WaitFor("Doorabcdefghijklmnopqrstuvwxyz0123")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).rfind("1LINE14B.ZIP", 0), 0u) << zub->Screen();
  EXPECT_NE(zub->Line(3).find("\xE2\x86\x90"), std::string::npos) << zub->Screen();

  zub->Keys("Down Down Down Down Down");  // 4CAST104.ZIP
  const std::string row = zub->Line(8);
  for (const char* k :
       {"F11", "F12", "S-F1", "C-F1", "M-F1", "M-x", "M-1", "C-Left", "C-Right", "Tab", "C-a", "C-k"})
    zub->Keys(k);
  zub->Keys("F7");  // a command still works: the tag shows on the same row
  ASSERT_TRUE(WaitForLine(*zub, 8, [](const std::string& l) {
    return l.find("\xC2\xAB") != std::string::npos;
  })) << zub->Screen();
  EXPECT_EQ(zub->Line(8).substr(0, 78), row.substr(0, 78)) << zub->Screen();
  zub->Keys("F1");
  Quit(*zub);
  std::string expected = list;
  const size_t end = expected.find("Door\r\n");
  ASSERT_NE(end, std::string::npos);
  expected.insert(end + 4, "abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(ListOnDisk(), expected);
}

// Esc in the name field, at the sort prompt, at a purge question and in a
// move chooser calls off only that; Esc in the list asks while anything is
// changed, and leaves at once once every change is undone.
TEST_F(RealListEndToEnd, EscCallsOffOnlyWhatItIsIn) {
  auto zub = OpenArea();
  zub->Keys("F6 C-e");
  zub->Text("X.ZIP");
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kKeyHelp)) << zub->Screen();
  EXPECT_EQ(zub->Line(3).rfind("1LINE14B.ZIP", 0), 0u) << zub->Screen();
  EXPECT_TRUE(OnDisk("1LINE14B.ZIP"));
  EXPECT_FALSE(OnDisk("X.ZIP"));

  zub->Keys("F5");
  ASSERT_TRUE(zub->WaitFor("Sort by <N>ame")) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kKeyHelp)) << zub->Screen();
  EXPECT_EQ(zub->Line(3).rfind("1LINE14B.ZIP", 0), 0u) << zub->Screen();  // unsorted: 10CD104.ZIP would lead

  zub->Keys("F2 F1");  // drop a file that is on disk, and save
  ASSERT_TRUE(zub->WaitFor("Purge 1LINE14B.ZIP from disk? >")) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kKeyHelp)) << zub->Screen();
  EXPECT_EQ(Flags(zub->Line(3)), "   D     ") << zub->Screen();
  EXPECT_TRUE(OnDisk("1LINE14B.ZIP"));
  EXPECT_EQ(ListOnDisk(), list);

  zub->Keys("F2");  // kept again
  for (int i = 0; i < 9; ++i) zub->Keys("Down");
  zub->Keys("F3 F1");  // 4CORNR11.ZIP to another area
  ASSERT_TRUE(zub->WaitFor("Select an area to move 4CORNR11.ZIP to:")) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kKeyHelp)) << zub->Screen();
  EXPECT_EQ(Flags(zub->Line(12)), "   D   T ") << zub->Screen();
  zub->Keys("C-z");  // the move flag undone
  EXPECT_TRUE(WaitForLine(*zub, 12, [](const std::string& l) { return Flags(l) == "         "; }))
      << zub->Screen();

  zub->Keys("Escape");  // F2 twice is still two changes
  ASSERT_TRUE(zub->WaitFor(kAbandon)) << zub->Screen();
  zub->Text("n");
  ASSERT_TRUE(zub->WaitFor(kKeyHelp)) << zub->Screen();
  zub->Keys("C-z C-z Escape");
  Quit(*zub);
  EXPECT_EQ(ListOnDisk(), list);
  EXPECT_TRUE(OnDisk("4CORNR11.ZIP"));
  EXPECT_FALSE(PathExists(tree / "c/FILES/GAMES/4CORNR11.ZIP"));
}

// Every kind of change on the real list, one after another (12 steps), then
// undone by Ctrl-Z and Alt-Backspace back to the list as loaded: the screen
// as it was, Esc leaving at once, the disk untouched. Made again, undone
// and redone by Ctrl-Y: the screen of the changes; abandoned, the renamed
// file gets its name back.
TEST_F(RealListEndToEnd, EveryKindOfChangeIsUndoneAndRedone) {
  auto zub = OpenArea();
  const std::string loaded = ListRows(*zub);
  const auto change = [&zub] {
    zub->Keys("C-e");
    zub->Text("One Liners door");  // a description typed
    zub->Keys("F4");               // stamped
    for (int i = 0; i < 9; ++i) zub->Keys("Down");
    zub->Keys("F3");                           // 4CORNR11.ZIP to be moved
    zub->Keys("Down Down Down C-d");           // 5DWS16.ZIP takes the description above
    zub->Keys("F7 Up Up Up F7");               // two tags
    zub->Keys("Down Down Down Down Down F8");  // behind 10CD104.ZIP; the view goes to the top
    zub->Keys("F9");                           // a comment line at the top
    zub->Keys("Down F6 C-e");
    zub->Text("ONELINER.ZIP");
    zub->Keys("Enter");                         // renamed on disk
    zub->Keys("F2");                            // dropped
    zub->Keys("Down Down Down Down Down C-g");  // 4CAST104.ZIP: its FILE_ID.DIZ
    EXPECT_TRUE(zub->WaitFor("Weather forecasts for callers")) << zub->Screen();
    zub->Keys("F5");
    zub->Text("n");  // sorted by name
  };
  constexpr int kSteps = 12;
  change();
  ASSERT_TRUE(zub->WaitFor("1001V102.ZIP")) << zub->Screen();  // first after the sort
  ASSERT_TRUE(OnDisk("ONELINER.ZIP"));
  const std::string changed = ListRows(*zub);
  EXPECT_NE(changed, loaded);
  for (int i = 0; i < kSteps; ++i) zub->Keys(i % 2 == 0 ? "C-z" : "M-BSpace");
  ASSERT_TRUE(zub->WaitFor("1LINE14B.ZIP")) << zub->Screen();
  EXPECT_EQ(ListRows(*zub), loaded);
  EXPECT_TRUE(OnDisk("1LINE14B.ZIP"));
  EXPECT_FALSE(OnDisk("ONELINER.ZIP"));
  zub->Keys("Escape");  // nothing changed now: no question
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  EXPECT_EQ(ListOnDisk(), list);

  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor(kKeyHelp)) << zub->Screen();
  change();
  ASSERT_TRUE(zub->WaitFor("1001V102.ZIP")) << zub->Screen();
  for (int i = 0; i < kSteps; ++i) zub->Keys("C-z");
  ASSERT_TRUE(zub->WaitFor("1LINE14B.ZIP")) << zub->Screen();
  EXPECT_FALSE(OnDisk("ONELINER.ZIP"));
  for (int i = 0; i < kSteps; ++i) zub->Keys("C-y");
  ASSERT_TRUE(zub->WaitFor("1001V102.ZIP")) << zub->Screen();
  EXPECT_EQ(ListRows(*zub), changed);
  EXPECT_TRUE(OnDisk("ONELINER.ZIP"));
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kAbandon)) << zub->Screen();
  zub->Text("y");
  Quit(*zub);
  EXPECT_EQ(ListOnDisk(), list);
  EXPECT_TRUE(OnDisk("1LINE14B.ZIP"));
  EXPECT_FALSE(OnDisk("ONELINER.ZIP"));
  EXPECT_TRUE(OnDisk("4CORNR11.ZIP"));
}

std::string Sgr(int button, int col, int row, bool release = false) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (release ? "m" : "M");
}

// While a description is typed, the mouse moved with no button held (the
// terminal reports every motion) moves nothing: the rest of the text goes
// into the same description. The wheel moves the cursor, a click pages.
TEST_F(RealListEndToEnd, TheMouseMovesTheCursorOnlyWhenAsked) {
  auto zub = OpenArea();
  EXPECT_EQ(zub->PaneMode("#{mouse_any_flag}"), "1");
  zub->Keys("C-e");
  zub->Text("first half");
  for (int row = 5; row <= 20; row += 3) zub->Bytes(Sgr(35, 10 + row, row));
  zub->Text(" and the rest");
  ASSERT_TRUE(zub->WaitFor("first half and the rest")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).find("first half and the rest"), 31u) << zub->Screen();
  EXPECT_TRUE(WaitForCursorLine(*zub, 3)) << zub->PaneMode("#{cursor_y}");

  zub->Bytes(Sgr(65, 40, 13) + Sgr(65, 40, 13));  // two notches down
  EXPECT_TRUE(WaitForCursorLine(*zub, 5)) << zub->PaneMode("#{cursor_y}");
  zub->Bytes(Sgr(64, 40, 13));  // one up
  EXPECT_TRUE(WaitForCursorLine(*zub, 4)) << zub->PaneMode("#{cursor_y}");

  zub->Bytes(Sgr(2, 40, 13) + Sgr(2, 40, 13, true));  // the right button: next page
  ASSERT_TRUE(zub->WaitGone("1LINE14B.ZIP")) << zub->Screen();
  zub->Keys("F1");
  Quit(*zub);
  EXPECT_NE(ListOnDisk().find("1LINE14B.ZIP  first half and the rest"), std::string::npos);
}

}  // namespace
