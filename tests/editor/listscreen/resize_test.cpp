// The list screen follows a resize of the terminal: laid out again at the
// new size with the cursor on its entry, what was typed kept, the help
// window and the questions shown again over it.
#include <string>

#include "console/console_init.h"
#include "console/keyboard.h"
#include "console/window_kit.h"
#include "editor/filelist/list_line.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

using namespace keycode;

class ResizeTest : public ListTest {
 protected:
  void StartOn(int columns, int lines) {
    pc::MachineConfig config;
    config.terminalColumns = columns;
    config.terminalLines = lines;
    pc::Reset(config);
    ConsoleToolkitInit(console_);
    BigScreen(console_);  // as zub with the big screen allowed
  }
  void AddNumbered(int count) {
    for (int i = 1; i <= count; ++i) AddNames({"F" + std::to_string(100 + i)});
  }
  // The script: keys, a resize, keys; the view as it stands.
  std::optional<Key> EditAcross(const Keys& before, int lines, int columns, const Keys& after) {
    QueueCodes(before);
    pc::QueueResize(lines, columns);
    return GoOnEdit(after);
  }
};

TEST_F(ResizeTest, AnEditGoesOnAtTheNewSizeOnItsEntryWithWhatWasTyped) {
  // Entry 41 on a page of 47 rows (50 lines), 21 (24 lines) or 27 (30).
  struct Case {
    int fromColumns, fromLines, top, fromRow, toColumns, toLines;
    int row;  // where entry 41 stands after the resize
  };
  for (const Case c : {Case{132, 50, 0, 41, 80, 24, 21}, Case{80, 24, 21, 20, 200, 60, 20},
                       Case{100, 30, 27, 14, 132, 50, 14}}) {
    SCOPED_TRACE(std::to_string(c.toColumns) + "x" + std::to_string(c.toLines));
    StartOn(c.fromColumns, c.fromLines);
    list_ = AreaList{};
    AddNumbered(60);
    screen_.TopIndex = c.top;
    screen_.CursorRow = c.fromRow;
    // F7 ends the edit where it stands (and tags the entry).
    EXPECT_EQ(EditAcross({kIns, 'a', 'b'}, c.toLines, c.toColumns, {'c', kIns, 'X', kF7}), std::nullopt);
    EXPECT_EQ(console_.ScreenColumns, c.toColumns);
    EXPECT_EQ(console_.ScreenLineCount, c.toLines);
    // The cursor stayed on its place in the field and in insert mode.
    EXPECT_EQ(WideDescription(Entry(41)), "abcXF141");
    EXPECT_EQ(screen_.Current(), 41);
    EXPECT_EQ(screen_.CursorRow, c.row);
    EXPECT_EQ(ScreenLine(c.row + 2).substr(0, 4), "F141");
    EXPECT_EQ(ScreenText(c.row + 2, 32, 39), "abcXF141");
    // The whole screen anew: banner and key help to the last column, the
    // position readout at the right end of the last line.
    EXPECT_EQ(ScreenAttr(c.toColumns, 1), 0x4F);
    EXPECT_EQ(ScreenAttr(c.toColumns, 2), 0x70);
    EXPECT_EQ(ScreenText(c.toLines, c.toColumns - 5, c.toColumns), "41/60 ");
  }
}

TEST_F(ResizeTest, TheHelpWindowStaysOpenOverTheListLaidOutAgain) {
  StartOn(80, 25);
  AddNumbered(3);
  EXPECT_EQ(EditAcross({kF10}, 50, 132, {}), std::nullopt);
  EXPECT_NE(ScreenDump().find("Quick Help!"), std::string::npos) << ScreenDump();
  EXPECT_NE(ScreenDump().find(">>>Any Key Continues<<<"), std::string::npos);
  EXPECT_EQ(ScreenAttr(132, 1), 0x4F);
  EXPECT_EQ(ScreenLine(3).substr(0, 4), "F101");  // left of the window
  // A key closes it: the list at the new size comes back, not the cells
  // saved at the old one.
  StartOn(80, 25);
  list_ = AreaList{};
  AddNumbered(3);
  EXPECT_EQ(EditAcross({kF10}, 50, 132, {kEnter}), std::nullopt);
  EXPECT_EQ(ScreenDump().find("Quick Help!"), std::string::npos) << ScreenDump();
  EXPECT_EQ(ScreenLine(5).substr(0, 4), "F103");
  EXPECT_EQ(ScreenText(50, 128, 132), " 1/3 ");
}

TEST_F(ResizeTest, AQuestionIsAskedAgainAtTheNewSizeAndItsAnswerCounts) {
  StartOn(132, 50);
  AddNumbered(3);
  EXPECT_EQ(EditAcross({'x', kEsc}, 24, 80, {}), std::nullopt);
  EXPECT_EQ(ScreenText(2, 1, 25), " Abandon all changes? > N");
  EXPECT_EQ(ScreenLine(3).substr(0, 4), "F101");
  EXPECT_EQ(ScreenAttr(80, 1), 0x4F);

  StartOn(132, 50);
  list_ = AreaList{};
  AddNumbered(3);
  EXPECT_EQ(EditAcross({'x', kEsc}, 24, 80, {'y'}), key::kEsc);
  // The sort's answer and the text to find, typed before the resize, count.
  StartOn(80, 24);
  list_ = AreaList{};
  AddNames({"C", "A", "B"});
  EXPECT_EQ(EditAcross({kF5}, 50, 132, {kEnter}), std::nullopt);
  EXPECT_EQ(Names(), "A B C");
  StartOn(80, 24);
  list_ = AreaList{};
  AddNumbered(30);
  EXPECT_EQ(EditAcross({kCtrlF, 'F', '1', '2'}, 30, 100, {'5', kEnter}), std::nullopt);
  EXPECT_EQ(screen_.Current(), 25);
}

}  // namespace
