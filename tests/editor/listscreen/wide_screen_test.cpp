// The list screen on a terminal wider than 80 columns: the description
// field reaches the right edge, so a file's whole line is seen and edited,
// and what lies past the field stays as it was.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_init.h"
#include "console/keyboard.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/list_position.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

using namespace keycode;

// A line whose description goes on 21 columns past the 47, as lines of
// real lists do.
constexpr std::string_view kLongLine =
    "WWCALC10.ZIP  Windows calculator with a paper tape and memories, shareware From WilsonWinWare.";
constexpr size_t kDescriptionStart = 14;

class WideScreenTest : public ListTest {
 protected:
  void StartWide(int columns, int lines = 50) {
    pc::MachineConfig config;
    config.terminalColumns = columns;
    config.terminalLines = lines;
    pc::Reset(config);
    ConsoleToolkitInit(console_);
  }
  void AddLine(std::string_view line) {
    list_.Append(EntryOfLine(list_, line, board_.StartStamp));
    list_.At(list_.Count()).Missing = false;
  }
};

TEST_F(WideScreenTest, TheFieldReachesTheRightEdgeOfEveryWidth) {
  const std::string text(kLongLine.substr(kDescriptionStart));
  for (const int columns : {80, 100, 132, 200}) {
    SCOPED_TRACE(columns);
    StartWide(columns);
    list_ = AreaList{};
    AddLine(kLongLine);
    list_.At(1).Tag = true;
    EXPECT_EQ(RunEdit({kDown}), std::nullopt);
    EXPECT_EQ(console_.ScreenColumns, columns);
    const size_t width = static_cast<size_t>(columns - 33);
    EXPECT_EQ(DescriptionWidth(console_), static_cast<int16_t>(width));
    // The description and what its line holds after it, as far as the
    // field reaches: all of it from 132 columns on, else an arrow at the
    // field's edge says it goes on.
    EXPECT_EQ(ScreenText(3, 32, 31 + static_cast<int>(width)),
              text.size() > width ? text.substr(0, width - 1) + "\x1A"
                                  : (text + std::string(width, ' ')).substr(0, width));
    EXPECT_EQ(pc::CellChar(columns - 1, 3), 0xAE);  // the tag marker
    // The banner's and the key help's colours go on to the last column,
    // and the position readout stands at the right end of the last line.
    EXPECT_EQ(ScreenAttr(columns, 1), 0x4F);
    EXPECT_EQ(ScreenAttr(columns, 2), 0x70);
    EXPECT_EQ(ScreenText(pc::ScreenLines(), columns - 4, columns), " 1/1 ");
  }
}

TEST_F(WideScreenTest, TypingAtTheEndOfAWholeLineAppendsToIt) {
  StartWide(132);
  AddLine(kLongLine);
  AddLine("FOO.ZIP       foo");
  EXPECT_EQ(RunEdit({kEnd, 'r', 'e', '.', kDown}), std::nullopt);
  EXPECT_EQ(EntryLine(Entry(1)), std::string(kLongLine) + "re.");
  EXPECT_EQ(ScreenLine(3).substr(31), std::string(kLongLine.substr(kDescriptionStart)) + "re.");

  // A change inside the description keeps the rest of the line, and
  // clearing the text past the 47 columns ends the line there.
  StartWide(132);
  list_ = AreaList{};
  AddLine(kLongLine);
  AddLine("FOO.ZIP       foo");
  EXPECT_EQ(RunEdit({'N', kDown, kEnd, kCtrlX}), std::nullopt);
  std::string changed(kLongLine);
  changed[kDescriptionStart] = 'N';
  EXPECT_EQ(EntryLine(Entry(1)), changed);
  Keys cut = Repeat(kRight, 47) + Keys{kCtrlX, kDown};
  EXPECT_EQ(GoOnEdit(Keys{kUp} + cut), std::nullopt);
  EXPECT_EQ(EntryLine(Entry(1)), changed.substr(0, kDescriptionStart + 47));
}

TEST_F(WideScreenTest, WhatLiesPastTheFieldStaysByteForByte) {
  // 80 columns: the field shows 47 of the line's 80 description columns
  // and scrolls sideways; End goes to the text's real end, and the x
  // typed there appends.
  StartWide(80, 25);
  AddLine(kLongLine);
  EXPECT_EQ(RunEdit({'N', kEnd, 'x', kDown}), std::nullopt);
  std::string changed(kLongLine);
  changed[kDescriptionStart] = 'N';
  EXPECT_EQ(EntryLine(Entry(1)), changed + "x");

  // A line longer than the field's widest reach (222 columns, at 255): its
  // tail stays as it was, byte for byte.
  const std::string tail = "\xB0\xB1 tail\tend ";
  const std::string longer = "LONG.ZIP      " + std::string(250, 'a') + tail;
  StartWide(100);
  list_ = AreaList{};
  AddLine(longer);
  EXPECT_EQ(RunEdit({'b', kEnd, 'c', kDown}), std::nullopt);
  std::string want = longer;
  want[14] = 'b';
  want[14 + 221] = 'c';  // End stays on the reach's last place, full
  EXPECT_EQ(EntryLine(Entry(1)), want);
}

// The corpus's lists lie in tests/editor/filelist/data.
std::filesystem::path CorpusDir() {
  const char* root = std::getenv("ZUB_SOURCE_DIR");
  return (root != nullptr ? std::filesystem::path(root) / "tests/editor"
                          : std::filesystem::path(__FILE__).parent_path().parent_path()) /
         "filelist/data";
}

TEST_F(WideScreenTest, EveryCorpusListsLongestLineIsSeenWholeAt132AndEditedAtItsEnd) {
  int lists = 0;
  for (const auto& file : std::filesystem::directory_iterator(CorpusDir())) {
    if (file.path().extension() != ".bbs") continue;
    ++lists;
    SCOPED_TRACE(file.path().filename().string());
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string longest;
    std::string line;
    for (std::istringstream lines(bytes.str()); std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // A file's own line (a continuation or comment line shows whole
      // at 80 columns already).
      if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '-') continue;
      if (line.find('\t') == std::string::npos && line.size() > longest.size()) longest = line;
    }
    ASSERT_FALSE(longest.empty());
    StartWide(132);
    list_ = AreaList{};
    AddLine(longest);
    EXPECT_EQ(RunEdit({kEnd, '!', kDown}), std::nullopt);
    const size_t start = Entry(1).Line.layout.descriptionStart;
    std::string shown = longest.substr(start);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(ScreenLine(3).substr(31), shown + "!");
    // The line written reads back as the text edited.
    AreaList again;
    const FileEntry back = EntryOfLine(again, EntryLine(Entry(1)), board_.StartStamp);
    EXPECT_EQ(back.Name.View(), Entry(1).Name.View());
    EXPECT_EQ(WithoutTrailingBlanks(WideDescription(back)), shown + "!");
  }
  EXPECT_EQ(lists, 8);
}

}  // namespace
