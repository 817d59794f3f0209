// Tests of the list screen: each kind of row's text and colour, the tag marker, banner, key help.
#include "editor/listscreen/list_screen.h"

#include <string>

#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/shell/start_up.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

class ListScreenTest : public ListTest {
 protected:
  // Draws entry i on row `row` of the page: the page starts where it must.
  void DrawEntryOnRow(int i, int row) {
    screen_.TopIndex = i - row;
    DrawRow(screen_, row);
  }
};

struct RowCase {
  const char* what;
  EntrySpec entry;
  std::string text;  // the row from column 1
  uint8_t attr;      // of every cell of the row
};

const RowCase kRows[] = {
    {"normal",
     {.name = "README.TXT", .description = "Read me first"},
     "README.TXT    11/05/23         Read me first",
     0x0B},
    {"12-char name", {.name = "ABCDEFGH.ZIP", .description = "x"}, "ABCDEFGH.ZIP  11/05/23         x", 0x0B},
    {"1-char name", {.name = "A", .description = "x"}, "A             11/05/23         x", 0x0B},
    {"missing",
     {.name = "GONE.ZIP", .description = "x", .missing = 1},
     "GONE.ZIP      11/05/23 M       x",
     0x0B},
    {"dropped", {.name = "OLD.ZIP", .description = "x", .keep = 0}, "OLD.ZIP       11/05/23   D     x", 0x0C},
    {"stamped shows the start date",
     {.name = "NEW.ZIP", .description = "x", .stamp = 1},
     "NEW.ZIP       03/07/24     S   x",
     0x0B},
    {"moved",
     {.name = "GO.ZIP", .description = "x", .keep = 0, .move = 1},
     "GO.ZIP        11/05/23   D   T x",
     0x0C},
    {"all flags",
     {.name = "ALL.ZIP", .description = "x", .missing = 1, .keep = 0, .move = 1, .stamp = 1},
     "ALL.ZIP       03/07/24 M D S T x",
     0x0C},
    {"year with a zero in the tens",
     {.name = "Y.ZIP", .description = "x", .date = {2005, 1, 9, 0, 0, 0}},
     "Y.ZIP         01/09/05         x",
     0x0B},
    {"comment",
     {.name = "-", .description = "Utilities", .missing = 1},
     "-             Comment          Utilities",
     0x0F},
    {"comment with an empty description",
     {.name = "----------", .description = "", .missing = 1},
     "----------    Comment          ",
     0x0F},
    {"dropped stamped comment",
     {.name = "-", .description = "c", .missing = 1, .keep = 0, .stamp = 1},
     "-             Comment    D S   c",
     0x0C},
    {"empty name",
     {.name = "", .description = "continued"},
     "              11/05/23         continued",
     0x0B},
};

TEST_F(ListScreenTest, RowTextAndColourOfEachKindOfEntry) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.what);
    StartMachine();
    AddEntry(c.entry);
    const int size = static_cast<int>(c.text.size());
    const uint8_t before = ScreenAttr(size + 1, 6);
    DrawEntryOnRow(list_.Count(), 4);
    EXPECT_EQ(ScreenText(6, 1, size), c.text);
    for (int col = 1; col <= size; ++col) ASSERT_EQ(ScreenAttr(col, 6), c.attr) << col;
    EXPECT_EQ(ScreenAttr(size + 1, 6), before) << "written past the row";
  }
}

TEST_F(ListScreenTest, NothingIsWrittenAfterTheDescription) {
  PutText(console_, 1, 3, 7, 0, std::string(80, 'X'));
  AddEntry({.name = "E.ZIP", .description = ""});
  DrawEntryOnRow(1, 1);
  EXPECT_EQ(ScreenText(3), "E.ZIP         11/05/23         " + std::string(49, 'X'));
  EXPECT_EQ(ScreenAttr(32, 3), 0x07);

  AddEntry({.name = "F.ZIP", .description = std::string(47, 'd')});
  DrawEntryOnRow(2, 1);
  EXPECT_EQ(ScreenText(3, 32, 80), std::string(47, 'd') + "XX");
}

TEST_F(ListScreenTest, TagMarkerInYellowAtColumn79) {
  AddEntry({.name = "T.ZIP", .description = "tagged", .tag = 1});
  DrawEntryOnRow(1, 2);
  EXPECT_EQ(pc::CellChar(79, 4), 0xAE);
  EXPECT_EQ(ScreenAttr(79, 4), 0x0E);

  // A cleared tag writes nothing there.
  list_.At(1).Tag = false;
  DrawEntryOnRow(1, 2);
  EXPECT_EQ(pc::CellChar(79, 4), 0xAE);
}

TEST_F(ListScreenTest, ClearingTheStampShowsTheFileDateAgain) {
  AddEntry({.name = "S.ZIP", .description = "x", .stamp = 1});
  DrawEntryOnRow(1, 1);
  EXPECT_EQ(ScreenText(3, 15, 22), "03/07/24");
  list_.At(1).Stamp = false;
  DrawEntryOnRow(1, 1);
  EXPECT_EQ(ScreenText(3, 15, 22), "11/05/23");
}

TEST_F(ListScreenTest, ScreenShowsBannerKeyHelpAndThePage) {
  for (int i = 1; i <= 30; ++i) AddNames({"F" + std::to_string(i)});
  PutText(console_, 1, 25, 7, 0, "left over");
  screen_.TopIndex = 22;
  DrawListScreen(screen_);

  EXPECT_EQ(ScreenLine(1), " zub - the file list editor");
  EXPECT_EQ(ScreenAttr(1, 1), 0x4F);
  EXPECT_EQ(ScreenText(2),
            "  F1=Save F2=Del F3=Mov F4=Date F5=Sort F6=Ren F7=Tag F8=BMov F9=Comm F10=Help  ");
  EXPECT_EQ(ScreenAttr(80, 2), 0x70);
  EXPECT_EQ(ScreenText(3, 1, 14), "F23           ");
  EXPECT_EQ(ScreenText(10, 1, 14), "F30           ");
  for (int line = 11; line <= 25; ++line) EXPECT_EQ(ScreenLine(line), "") << line;
  EXPECT_EQ(ScreenAttr(40, 25), 0x0F);
  EXPECT_EQ(screen_.TopIndex, 22);
}

TEST_F(ListScreenTest, PageRowsFollowTheScreenLines) {
  struct Case {
    pc::Adapter adapter;
    int lines;
  };
  for (Case c : {Case{pc::Adapter::Vga, 50}, Case{pc::Adapter::Ega, 43}, Case{pc::Adapter::Mda, 25}}) {
    StartMachine(c.adapter);
    BigScreen(console_);
    ASSERT_EQ(console_.ScreenLineCount, c.lines);
    EXPECT_EQ(PageRows(console_), c.lines - 3);

    list_ = AreaList{};
    for (int i = 1; i <= 60; ++i) AddNames({"F" + std::to_string(i)});
    screen_.TopIndex = 0;
    DrawListScreen(screen_);
    const int last = c.lines - 3;
    EXPECT_EQ(ScreenText(c.lines - 1, 1, 4), "F" + std::to_string(last) + (last < 10 ? "  " : " "));
    EXPECT_EQ(ScreenLine(c.lines), "");
  }
  StartMachine();
  EXPECT_EQ(PageRows(console_), 22);
}

}  // namespace
