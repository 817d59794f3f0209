// The menu and its choosers: which byte each item sets, what survives a
// save, and how Esc and the mouse act.
#include <ostream>
#include <string>

#include "common/settings.h"
#include "tests/config/zubcfg_fixture.h"

namespace {

// A record whose every byte differs from what any chooser can give, followed
// by bytes that belong to no record.
std::string Record() {
  std::string r;
  for (int i = 0; i < 57; ++i) r += static_cast<char>(100 + i);
  return r;
}

struct ItemCase {
  int item;
  int position;  // in the chooser's list
  int byte;
  int value;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << "item " << c.item << " position " << c.position << " -> byte " << c.byte << " = " << c.value;
}

class MenuItemTest : public ZubcfgTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(MenuItemTest, SetsItsByteAndNothingElse) {
  const ItemCase c = GetParam();
  WriteKeyFile(Record());
  Choose(c.item, c.position);
  Save();
  EXPECT_EQ(Run(), 0);
  std::string expected = Record();
  expected[c.byte] = static_cast<char>(c.value);
  EXPECT_EQ(ReadKeyFile(), expected);
}

INSTANTIATE_TEST_SUITE_P(Items, MenuItemTest,
                         ::testing::Values(ItemCase{1, 1, 0, 1},    // "Yes"
                                           ItemCase{1, 2, 0, 0},    // "NO!"
                                           ItemCase{2, 1, 1, 0},    // "Black"
                                           ItemCase{2, 16, 1, 15},  // "White"
                                           ItemCase{3, 8, 2, 7}, ItemCase{4, 5, 3, 4}, ItemCase{5, 2, 4, 1},
                                           ItemCase{6, 12, 5, 11}, ItemCase{7, 3, 6, 2},
                                           ItemCase{8, 10, 7, 9}, ItemCase{9, 7, 8, 6},
                                           ItemCase{10, 14, 9, 13}, ItemCase{11, 8, 10, 7}));  // "Lt Gray"

TEST_F(ZubcfgTest, WithoutAFileTheSaveWritesZubsBuiltInValues) {
  Save();
  EXPECT_EQ(Run(), 0);
  Settings builtIn;
  SetBuiltInSettings(builtIn);
  EXPECT_EQ(ReadKeyFile(), std::string(reinterpret_cast<const char*>(&builtIn), 57));
  EXPECT_EQ(ReadKeyFile().substr(0, 11), std::string("\x01\x0F\x04\x0E\x04\x0E\x01\x0F\x01\x0E\x04", 11));
}

TEST_F(ZubcfgTest, ALongerFileIsSavedAsOneRecord) {
  WriteKeyFile(Record() + std::string(43, '\xAA'));
  Choose(4, 1);
  Save();
  EXPECT_EQ(Run(), 0);
  std::string expected = Record();
  expected[3] = 0;
  EXPECT_EQ(ReadKeyFile(), expected);
}

TEST_F(ZubcfgTest, SeveralChangesInOneRunAreAllSaved) {
  WriteKeyFile(Record());
  Choose(2, 16);
  Choose(3, 1);
  Choose(2, 3);  // a later choice replaces an earlier one
  Save();
  EXPECT_EQ(Run(), 0);
  std::string expected = Record();
  expected[1] = 2;
  expected[2] = 0;
  EXPECT_EQ(ReadKeyFile(), expected);
}

TEST_F(ZubcfgTest, TheSavedFileIsReadByZubIntoTheChosenValues) {
  Choose(1, 2);
  Choose(2, 10);
  Choose(5, 3);
  Choose(8, 1);
  Choose(11, 6);
  Save();
  ASSERT_EQ(Run(), 0);
  Settings read{};
  ASSERT_EQ(ReadSettingsFile("zub.key", read), SettingsFileRead::Read);
  Settings expected;
  SetBuiltInSettings(expected);
  expected.BigScreenAllowed = 0;
  expected.TopLineFg = 9;
  expected.SecondLineBg = 2;
  expected.WindowFg = 0;
  expected.HighlightBg = 5;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&read), 57),
            std::string(reinterpret_cast<const char*>(&expected), 57));
}

// Esc ends at once with code 0 and writes nothing, wherever it is pressed.
struct EscCase {
  const char* name;
  void (*script)();
};

void PrintTo(const EscCase& c, std::ostream* os) { *os << c.name; }

class EscTest : public ZubcfgTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscTest, DiscardsEveryChangeOfTheRun) {
  WriteKeyFile(Record());
  Choose(2, 16);
  Choose(1, 2);
  GetParam().script();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadKeyFile(), Record());
  EXPECT_EQ(pc::QueuedEvents(), 0);
  EXPECT_EQ(pc::M.cursorCol, 0);
  EXPECT_EQ(pc::M.cursorRow, 19);
  EXPECT_EQ(pc::M.cursorStart, 6);
  EXPECT_EQ(pc::M.cursorEnd, 7);
}

INSTANTIATE_TEST_SUITE_P(Places, EscTest,
                         ::testing::Values(EscCase{"InTheMenu", [] { Esc(); }},
                                           EscCase{"InTheAnswerChooser",
                                                   [] {
                                                     Enter();
                                                     Esc();
                                                   }},
                                           EscCase{"InTheColourChooser",
                                                   [] {
                                                     Down();
                                                     Enter();
                                                     Down(4);
                                                     Esc();
                                                   }},
                                           EscCase{"InTheBackgroundChooser",
                                                   [] {
                                                     Down(2);
                                                     Enter();
                                                     Esc();
                                                   }}),
                         [](const auto& place) { return std::string(place.param.name); });

TEST_F(ZubcfgTest, EscWithoutAFileCreatesNone) {
  Choose(6, 2);
  Down();
  Enter();
  Esc();
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(PathExists(KeyPath()));
}

TEST_F(ZubcfgTest, UpOnTheFirstItemStaysThere) {
  WriteKeyFile(Record());
  Up();
  Enter();  // still item 1: the answer chooser, not the save
  Down();
  Enter();
  Save();
  EXPECT_EQ(Run(), 0);
  std::string expected = Record();
  expected[0] = 0;
  EXPECT_EQ(ReadKeyFile(), expected);
}

TEST_F(ZubcfgTest, DownOnTheLastItemStaysThere) {
  WriteKeyFile(Record());
  Down(12);
  Enter();  // still item 12: the save
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadKeyFile(), Record());
}

TEST_F(ZubcfgTest, TheRightButtonOnTheMenuOpensTheHighlightedItem) {
  WriteKeyFile(Record());
  Down();
  pc::QueueMouseClick(1);  // item 2: the colour chooser
  Down(3);
  Enter();
  Save();
  EXPECT_EQ(Run(), 0);
  std::string expected = Record();
  expected[1] = 3;
  EXPECT_EQ(ReadKeyFile(), expected);
}

}  // namespace
