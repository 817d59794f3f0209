// Finding one's way in a long list: Ctrl-F and Ctrl-L, the first and the
// last entry, and the cursor's entry number and the count on the last line.
#include <optional>
#include <string>
#include <vector>

#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/list_position.h"
#include "editor/listscreen/list_screen.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

using namespace keycode;

const std::string kKeyHelp =
    "  F1=Save F2=Del F3=Mov F4=Date F5=Sort F6=Ren F7=Tag F8=BMov F9=Comm F10=Help  ";
const std::string kPrompt = "  Find text >" + std::string(67, ' ');
const std::string kNotFound =
    "                          T E X T   N O T   F O U N D                           ";

// A key of a script: a KeyCode as the fixtures queue it, or one of the Ctrl
// paging keys, which the keyboard gives as scan codes of their own.
struct Step {
  uint8_t code;
  bool scan = false;
};
constexpr Step kCtrlHome{119, true};
constexpr Step kCtrlEnd{117, true};
constexpr Step kCtrlPgUp{132, true};
constexpr Step kCtrlPgDn{118, true};
using Steps = std::vector<Step>;

Steps Typed(const std::string& s) {
  Steps steps;
  for (const char c : s) steps.push_back({static_cast<uint8_t>(c)});
  return steps;
}
Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void Queue(const Steps& steps) {
  for (const Step& s : steps) {
    if (s.scan) {
      pc::QueueScan(s.code);
    } else {
      QueueCode(s.code);
    }
  }
}

// A character no drawing of the list writes: it stays until the whole page
// is drawn again.
constexpr uint8_t kMark = '#';
void PutMark(const Console& console) { PutText(console, 80, 10, 15, 0, "#"); }
bool PageRedrawn() { return pc::CellChar(80, 10) != kMark; }

class FindKeysTest : public ListTest {
 protected:
  // Entries F1..Fn, their descriptions "dF1".., and "needle" in these.
  void AddNumbered(int n, const std::vector<int>& needles = {}) {
    for (int i = 1; i <= n; ++i) {
      std::string d = "dF" + std::to_string(i);
      for (int k : needles)
        if (k == i) d += " a Needle here";
      AddEntry({.name = "F" + std::to_string(i), .description = d});
    }
  }
  std::optional<Key> Run(const Steps& steps) {
    Queue(steps);
    return RunEdit({});
  }
  // The cursor's entry after a command given at entry `at` of the page
  // shown from `top`.
  void ShowAt(int32_t top, int32_t row) {
    screen_.TopIndex = top;
    screen_.CursorRow = row;
    DrawListScreen(screen_);
    PutMark(console_);
  }
  void CommandOn(const Steps& input, Key k) {
    Queue(input);
    Command(k);
  }
};

TEST_F(FindKeysTest, CtrlFAsksOnLine2) {
  AddNumbered(30);
  EXPECT_EQ(Run({{kCtrlF}}), std::nullopt);
  EXPECT_EQ(ScreenText(2), kPrompt.substr(0, 13) + std::string(67, ' '));
  EXPECT_EQ(ScreenAttr(1, 2), 0x70);  // the second line's colours
  EXPECT_EQ(pc::M.cursorCol, 13);     // column 14, just after the ">"
  EXPECT_EQ(pc::M.cursorRow, 1);
  EXPECT_EQ(ScreenAttr(14, 2), 0x1E);  // the field being edited
  EXPECT_EQ(Entry(1).Description, "dF1");
}

// Entries 5, 30 and 70 of 100 hold the text: Ctrl-F from the top finds the
// first; each Ctrl-L the next, round past the end; the page is drawn anew
// only when the entry is on another one, the one paging shows it on.
TEST_F(FindKeysTest, CtrlFThenCtrlLFromMatchToMatch) {
  AddNumbered(100, {5, 30, 70});
  struct Turn {
    Key key;
    std::string typed;
    int top, row;
    bool redrawn;
  };
  const Turn turns[] = {
      {key::kCtrlF, "NEEDLE\r", 0, 5, false}, {key::kCtrlL, "", 22, 8, true},
      {key::kCtrlL, "", 66, 4, true},         {key::kCtrlL, "", 0, 5, true},
      {key::kCtrlF, "df11\r", 0, 11, false},
  };
  screen_.TopIndex = 0;
  screen_.CursorRow = 1;
  DrawListScreen(screen_);
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.typed + std::to_string(t.top));
    PutMark(console_);
    CommandOn(Typed(t.typed), t.key);
    EXPECT_EQ(screen_.TopIndex, t.top);
    EXPECT_EQ(screen_.CursorRow, t.row);
    EXPECT_EQ(PageRedrawn(), t.redrawn);
    EXPECT_EQ(ScreenText(2), kKeyHelp);
    EXPECT_EQ(ScreenText(t.row + 2, 1, 4), ("F" + std::to_string(t.top + t.row) + "   ").substr(0, 4));
  }
  EXPECT_EQ(pc::M.tones, 0);
}

TEST_F(FindKeysTest, TheEditLoopFindsAndShowsWhere) {
  AddNumbered(100, {57});
  EXPECT_EQ(Run(Steps{{kCtrlF}} + Typed("a needle\r")), std::nullopt);
  EXPECT_EQ(screen_.TopIndex, 44);
  EXPECT_EQ(screen_.CursorRow, 13);
  EXPECT_EQ(ScreenText(2), kKeyHelp);
  EXPECT_EQ(ScreenText(25, 68), "      57/100 ");
  EXPECT_EQ(ScreenAttr(32, 15), 0x1E);  // the found entry's description is the field edited
  EXPECT_EQ(ScreenText(15, 32, 54), "dF57 a Needle here     ");
}

// Not found, an empty text, and Ctrl-L before any find: a beep and the
// notice on line 2, the cursor where it was; the next command's key brings
// the key help back.
TEST_F(FindKeysTest, NothingFoundBeepsAndSaysSo) {
  struct Case {
    const char* what;
    Steps keys;
  };
  const Case cases[] = {
      {"not found", Steps{{kCtrlF}} + Typed("quetzal\r")},
      {"an empty text", {{kCtrlF}, {kEnter}}},
      {"Ctrl-L before any find", {{kCtrlL}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMachine();
    list_ = AreaList{};
    screen_.Find = FindState{};
    AddNumbered(30);
    EXPECT_EQ(Run(Steps{{kDown}, {kDown}} + c.keys), std::nullopt);
    EXPECT_EQ(pc::M.tones, 1);
    EXPECT_EQ(ScreenText(2), kNotFound);
    EXPECT_EQ(ScreenAttr(1, 2), 0x4F);
    EXPECT_EQ(screen_.CursorRow, 3);
    EXPECT_EQ(Entry(3).Description, "dF3");

    StartMachine();
    EXPECT_EQ(Run(Steps{{kDown}, {kDown}} + c.keys + Steps{{kDown}}), std::nullopt);
    EXPECT_EQ(ScreenText(2), kKeyHelp);
    EXPECT_EQ(screen_.CursorRow, 4);
  }
}

// Esc at the prompt calls the find off: nothing moves, the list stays open,
// and Ctrl-L still looks for the text found before.
TEST_F(FindKeysTest, EscCallsTheFindOff) {
  AddNumbered(100, {30, 70});
  EXPECT_EQ(Run(Steps{{kCtrlF}} + Typed("needle\r") + Steps{{kCtrlF}} + Typed("dF9") + Steps{{kEsc}}),
            std::nullopt);
  EXPECT_EQ(screen_.TopIndex, 22);
  EXPECT_EQ(screen_.CursorRow, 8);
  EXPECT_EQ(ScreenText(2), kKeyHelp);
  EXPECT_EQ(pc::M.tones, 0);
  EXPECT_EQ(screen_.Find.Wanted, "needle");
  EXPECT_EQ(Run(Steps{{kCtrlF}} + Typed("needle\r") + Steps{{kCtrlF}, {kEsc}, {kCtrlL}}), std::nullopt);
  EXPECT_EQ(screen_.TopIndex, 66);
  EXPECT_EQ(screen_.CursorRow, 4);
}

TEST_F(FindKeysTest, FirstAndLastEntry) {
  struct Case {
    const char* what;
    int count;
    Steps keys;
    int top, row;
  };
  const Case cases[] = {
      {"Ctrl-End", 100, {kCtrlEnd}, 88, 12},
      {"Ctrl-PgDn", 100, {kCtrlPgDn}, 88, 12},
      {"Ctrl-Home", 100, {{kPgDn}, {kPgDn}, {kDown}, kCtrlHome}, 0, 1},
      {"Ctrl-PgUp", 100, {{kPgDn}, {kPgDn}, {kDown}, kCtrlPgUp}, 0, 1},
      {"Ctrl-End on a list of whole pages", 44, {kCtrlEnd}, 22, 22},
      {"Ctrl-End on one page", 5, {kCtrlEnd}, 0, 5},
      {"Ctrl-End on the last page", 100, {kCtrlEnd, {kUp}, {kUp}, kCtrlEnd}, 88, 12},
      {"one entry", 1, {kCtrlEnd, kCtrlHome}, 0, 1},
      {"PgDn after Ctrl-Home", 100, {kCtrlEnd, kCtrlHome, {kPgDn}}, 22, 1},
      {"PgUp after Ctrl-End", 100, {kCtrlEnd, {kPgUp}}, 66, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMachine();
    list_ = AreaList{};
    AddNumbered(c.count);
    EXPECT_EQ(Run(c.keys), std::nullopt);
    EXPECT_EQ(screen_.TopIndex, c.top);
    EXPECT_EQ(screen_.CursorRow, c.row);
    EXPECT_EQ(ScreenText(c.row + 2, 1, 4), ("F" + std::to_string(c.top + c.row) + "   ").substr(0, 4));
  }
}

// The page is drawn only when the entry is off it; a page that does not
// start at a whole number of pages (after Ctrl-G put a file on top) keeps
// its steps.
TEST_F(FindKeysTest, ThePageChangesOnlyWhenTheEntryIsOffIt) {
  AddNumbered(100);
  struct Case {
    const char* what;
    int top, row;
    Key key;
    int newTop, newRow;
    bool redrawn;
  };
  const Case cases[] = {
      {"first entry on the page", 0, 9, key::kCtrlHome, 0, 1, false},
      {"last entry on the page", 88, 3, key::kCtrlEnd, 88, 12, false},
      {"last entry from a page of its own steps", 5, 1, key::kCtrlEnd, 93, 7, true},
      {"first entry from there", 5, 1, key::kCtrlPgUp, 0, 1, true},
      {"first entry from a page below", 93, 1, key::kCtrlHome, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowAt(c.top, c.row);
    Command(c.key);
    EXPECT_EQ(screen_.TopIndex, c.newTop);
    EXPECT_EQ(screen_.CursorRow, c.newRow);
    EXPECT_EQ(PageRedrawn(), c.redrawn);
  }
  // A find whose entry is on the page of its own steps.
  list_.At(99).Description = "needle";
  ShowAt(93, 1);
  CommandOn(Typed("needle\r"), key::kCtrlF);
  EXPECT_EQ(screen_.CursorRow, 6);
  EXPECT_FALSE(PageRedrawn());
}

// The new keys end the edit of a description or of the find's text and
// type nothing into it.
TEST_F(FindKeysTest, TheKeysTypeNothing) {
  const Step keys[] = {{kCtrlF}, {kCtrlL}, kCtrlHome, kCtrlEnd, kCtrlPgUp, kCtrlPgDn};
  for (const Step k : keys) {
    SCOPED_TRACE(k.code);
    StartMachine();
    list_ = AreaList{};
    AddNumbered(3);
    screen_.Find = FindState{};
    EXPECT_EQ(Run(Typed("x") + Steps{k}), std::nullopt);
    EXPECT_EQ(Entry(1).Description, "xF1");
    EXPECT_EQ(ScreenText(3, 32, 35), "xF1 ");

    StartMachine();
    screen_.Find = FindState{};
    EXPECT_EQ(Run(Steps{{kCtrlF}} + Typed("dF") + Steps{k}), std::nullopt);
    EXPECT_EQ(screen_.Find.Wanted, "dF");
  }
}

// The position: at the right end of the last line, which the list leaves
// blank, in the second line's colours; its cells alone are written, and a
// shorter number leaves no digit of the longer one behind.
TEST_F(FindKeysTest, ThePositionOnTheLastLine) {
  AddNumbered(100);
  EXPECT_EQ(Run({kCtrlEnd}), std::nullopt);
  EXPECT_EQ(ScreenText(25, 68), "     100/100 ");
  EXPECT_EQ(ScreenAttr(72, 25), 0x70);
  EXPECT_EQ(ScreenAttr(71, 25), 0x0F);
  EXPECT_EQ(ScreenLine(25).find_first_not_of(' '), 72u);

  EXPECT_EQ(Run({kCtrlEnd, {kDown}, kCtrlHome, {kDown}, {kDown}}), std::nullopt);
  EXPECT_EQ(ScreenText(25, 68), "       3/100 ");
  EXPECT_EQ(ScreenAttr(73, 25), 0x0F);
  EXPECT_EQ(ScreenAttr(74, 25), 0x70);

  PutText(console_, 1, 25, 15, 0, "<");
  PutText(console_, 67, 25, 15, 0, ">");
  screen_.CursorRow = 9;
  DrawPosition(screen_);
  EXPECT_EQ(ScreenText(25), "<" + std::string(65, ' ') + ">       9/100 ");

  list_ = AreaList{};
  DrawPosition(screen_);
  EXPECT_EQ(ScreenText(25), "<" + std::string(65, ' ') + ">" + std::string(13, ' '));
}

// The position stands on the last line of every screen, apart from line 2
// where prompts, questions and notices stand and apart from the help
// window; the largest list's fits its cells.
TEST_F(FindKeysTest, ThePositionHidesNothing) {
  StartMachine(pc::Adapter::Vga);
  BigScreen(console_);
  ASSERT_EQ(console_.ScreenLineCount, 50);
  for (int i = 1; i <= kMaxEntries; ++i) AddEntry({.name = "F" + std::to_string(i)});
  EXPECT_EQ(Run({kCtrlEnd}), std::nullopt);
  EXPECT_EQ(ScreenText(50, 68), " 65535/65535 ");
  EXPECT_EQ(screen_.CursorRow, 65535 - screen_.TopIndex);
  EXPECT_EQ(ScreenText(screen_.CursorRow + 2, 1, 6), "F65535");

  StartMachine();
  list_ = AreaList{};
  AddNumbered(30);
  EXPECT_EQ(Run({{kF10}}), std::nullopt);  // the help window, lines 4-21
  EXPECT_EQ(ScreenText(25, 68), "        1/30 ");
  EXPECT_EQ(Run({{kCtrlF}}), std::nullopt);
  EXPECT_EQ(ScreenText(2), kPrompt);
  EXPECT_EQ(ScreenText(25, 68), "        1/30 ");
  EXPECT_EQ(Run({{kF5}}), std::nullopt);
  EXPECT_EQ(ScreenLine(2), "  Sort by <N>ame, <F>iledate, or <D>escription >N");
}

TEST_F(FindKeysTest, TheHelpWindowNamesTheKeys) {
  AddNumbered(3);
  EXPECT_EQ(Run({{kF10}}), std::nullopt);
  EXPECT_EQ(ScreenText(12, 44, 72), "^F Find text     ^L Find next");
  EXPECT_EQ(ScreenText(13, 44, 74), "^Home ^PgUp Top  ^End ^PgDn End");
  EXPECT_EQ(ScreenText(12, 10, 43), "Rename the current file" + std::string(11, ' '));
  for (const int col : {44, 61}) EXPECT_EQ(ScreenAttr(col, 12), 0x1E);  // the keys in yellow
  for (const int col : {47, 64}) EXPECT_EQ(ScreenAttr(col, 12), 0x1B);  // their texts in cyan
  for (const int col : {44, 61}) EXPECT_EQ(ScreenAttr(col, 13), 0x1E);
  for (const int col : {56, 72}) EXPECT_EQ(ScreenAttr(col, 13), 0x1B);
}

}  // namespace
