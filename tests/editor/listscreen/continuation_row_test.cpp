// A file's continuation lines on the list screen: shown where they stand,
// edited there, and the commands given on them acting on their file.
#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/list_screen.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace keycode;

class ContinuationRowTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    for (const char* line : {"GUS.ZIP      [00] Patch", "\t\t  musical sound track", "FOO.ZIP       foo"}) {
      list_.Append(EntryOfLine(list_, line, board_.StartStamp));
      list_.At(list_.Count()).Missing = 0;  // as found on disk
    }
  }
};

TEST_F(ContinuationRowTest, ShowsItsTextWhereItStandsInItsFilesColours) {
  EXPECT_EQ(RunEdit({kDown}), std::nullopt);
  // Two tabs reach column 17; the text starts two blanks further on.
  EXPECT_EQ(ScreenLine(4), std::string(18, ' ') + "musical sound track");
  EXPECT_EQ(ScreenAttr(19, 4), 0x1E);  // the field at the cursor
  EXPECT_EQ(pc::M.cursorCol, 18);
  EXPECT_EQ(pc::M.cursorRow, 3);
  EXPECT_EQ(ScreenText(3, 1, 23), "GUS.ZIP       03/07/24 ");

  // F2, F4 and F7 on it act on the file: its row shows the flags and the
  // tag, both rows the dropped colour.
  StartMachine();
  EXPECT_EQ(RunEdit({kDown, kF2, kF4, kF7, kUp}), std::nullopt);
  EXPECT_EQ(Entry(1).Keep, 0);
  EXPECT_EQ(Entry(1).Stamp, 1);
  EXPECT_EQ(Entry(1).Tag, 1);
  EXPECT_EQ(Entry(2).Keep + Entry(2).Stamp + Entry(2).Tag, 1);  // its own flags stay as loaded
  EXPECT_EQ(screen_.TagCount, 1);
  EXPECT_EQ(ScreenText(3, 23, 31), "   D S   ");
  EXPECT_EQ(pc::CellChar(79, 3), 0xAE);
  EXPECT_EQ(ScreenLine(4), std::string(18, ' ') + "musical sound track");
  EXPECT_EQ(ScreenAttr(1, 4), 0x0C);
  EXPECT_EQ(ScreenAttr(19, 4), 0x0C);
}

TEST_F(ContinuationRowTest, ItsTextIsEditedWhereItStands) {
  Keys keys{kDown, kCtrlE};
  for (char c : std::string("new words")) keys.push_back(static_cast<uint8_t>(c));
  EXPECT_EQ(RunEdit(keys + Keys{kF1}), key::kF1);
  EXPECT_EQ(Entry(2).Line, "\t\t  new words");
  EXPECT_EQ(EntryLine(Entry(2)), "\t\t  new words");
  EXPECT_EQ(EntryLine(Entry(1)), "GUS.ZIP      [00] Patch");
}

// A line longer than the screen: its row shows an arrow at the right edge;
// the field scrolls sideways, End goes to the line's real end and typing
// there appends; past the widest screen's 255 columns the line stays byte
// for byte.
TEST_F(ContinuationRowTest, ALineLongerThanTheScreenScrollsSideways) {
  std::string words;
  for (int i = 10; words.size() < 110; ++i) words += "word" + std::to_string(i) + " ";
  words.pop_back();  // "word10 word11 ... word25", 111 characters
  const std::string longLine = "  " + words;
  list_.At(2) = EntryOfLine(list_, longLine, board_.StartStamp);
  EXPECT_EQ(RunEdit({}), std::nullopt);
  EXPECT_EQ(ScreenLine(4), longLine.substr(0, 79) + "\x1A");

  StartMachine();
  EXPECT_EQ(RunEdit(Keys{kDown, kEnd} + Typed("xyz")), std::nullopt);
  EXPECT_EQ(pc::CellChar(3, 4), 0x1B);  // the left arrow: the field is scrolled
  EXPECT_EQ(ScreenLine(4).substr(ScreenLine(4).size() - 9), "word25xyz");
  StartMachine();
  EXPECT_EQ(RunEdit(Keys{kDown, kEnd} + Typed("xyz") + Keys{kF1}), key::kF1);
  EXPECT_EQ(Entry(2).Line, longLine + "xyz");

  // 260 columns: the first 255 are edited; the rest, a tab among it, stays.
  const std::string tail = "ab\tc";
  const std::string longest = "  " + std::string(253, 'x') + "yyy" + tail;
  list_.At(2) = EntryOfLine(list_, longest, board_.StartStamp);
  StartMachine();
  EXPECT_EQ(RunEdit(Keys{kDown, 'Q', kEnd, 'Z', kF1}), key::kF1);
  EXPECT_EQ(Entry(2).Line, "  Q" + std::string(251, 'x') + "Zyyy" + tail);
}

TEST_F(ContinuationRowTest, RenameAndCommentLineDoNothingThere) {
  // Without F6 taking it, the Z goes into the text.
  EXPECT_EQ(RunEdit({kDown, kF6, 'Z', kF9, kF1}), key::kF1);
  EXPECT_EQ(list_.Count(), 3);
  EXPECT_EQ(Entry(1).Name, "GUS.ZIP");
  EXPECT_EQ(Entry(2).Line, "\t\t  Zusical sound track");
}

TEST_F(ContinuationRowTest, CtrlGThereSummarisesItsFilesPicture) {
  TempDir dir;
  std::string gif = "GIF89a";
  gif += std::string("\x80\x02\xE0\x01\xF7", 5);  // 640 x 480, 256 colours
  gif.resize(40, '\0');
  WriteFile(dir / "PIC.GIF", gif);
  list_ = AreaList{};
  list_.FileDir = dir.path() + "/";
  for (const char* line : {"PIC.GIF       Sunset", "              | over the sea"})
    list_.Append(EntryOfLine(list_, line, board_.StartStamp));
  list_.At(1).Missing = 0;
  EXPECT_EQ(RunEdit({kDown, kCtrlG, kF1}), key::kF1);
  EXPECT_EQ(std::string(Entry(1).Description.View()).substr(0, 18), "640x480x256 Sunset");
  EXPECT_EQ(Entry(2).Line, "              | over the sea");
}

TEST_F(ContinuationRowTest, CtrlDBelowTheFileCopiesItsFirstLine) {
  EXPECT_EQ(RunEdit({kDown, kDown, kCtrlD, kF1}), key::kF1);
  EXPECT_EQ(std::string(Entry(3).Description.View()), "[00] Patch");
  // On the continuation line itself it copies nothing.
  EXPECT_EQ(RunEdit({kDown, kCtrlD, kF1}), key::kF1);
  EXPECT_EQ(Entry(2).Line, "\t\t  musical sound track");
}

}  // namespace
