// Tests of the pick list: start-up options, layout, keys and scrolling, marks, hooks, limits.
#include "console/pick_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "tests/console/console_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace {

constexpr uint8_t kUpArrow = 24;
constexpr uint8_t kDownArrow = 25;

// The start-up options, and the run's result.
class PickListTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    options = DefaultPickOptions(console_);
    for (int i = 0; i < 20; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Item %02d", i + 1);
      twentyTexts[i] = name;
      twenty.push_back(twentyTexts[i]);
    }
  }
  void Run(std::span<const std::string_view> items) { result = PickList(console_, options, items); }
  void RunTwenty() { Run(twenty); }
  void RunThree() { Run(three); }
  bool NoMarks() const {
    return std::ranges::none_of(result.Marks, [](bool m) { return m; });
  }

  // Twenty items "Item 01".. of width 8: frame columns 33-46, lines 7-18.
  static constexpr int kX1 = 33, kX2 = 46, kY1 = 7, kY2 = 18;
  // The item shown on the first row of the twenty.
  static int TopItem() { return std::stoi(ScreenText(kY1 + 1, kX1 + 9, kX1 + 10)); }

  std::string twentyTexts[20];
  std::vector<std::string_view> twenty;
  const std::vector<std::string_view> three{"One", "Two", "Three"};
  PickOptions options;
  PickResult result;
};

void QueueScans(std::initializer_list<uint8_t> scans) {
  for (const uint8_t s : scans) pc::QueueScan(s);
}
void QueueRepeat(uint8_t s, int times) {
  for (int i = 0; i < times; ++i) pc::QueueScan(s);
}

struct StartCase {
  pc::Adapter adapter;
  uint8_t frameFg, frameBg, itemBg, itemFg, highFg, highBg;
};

class DefaultPickOptionsTest : public ConsoleTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DefaultPickOptionsTest, StartUpValuesByAdapter) {
  const StartCase c = GetParam();
  StartConsole(c.adapter);
  const PickOptions o = DefaultPickOptions(console_);
  EXPECT_EQ(o.FrameX, 0);
  EXPECT_EQ(o.FrameY, 0);
  EXPECT_TRUE(o.XIsLeft);
  EXPECT_EQ(o.Rows, 0);
  EXPECT_EQ(o.Width, 0);
  EXPECT_TRUE(o.EscAllowed);
  EXPECT_EQ(o.FrameStyle, 1);
  EXPECT_EQ(o.FrameFg, c.frameFg);
  EXPECT_EQ(o.FrameBg, c.frameBg);
  EXPECT_EQ(o.ItemBg, c.itemBg);
  EXPECT_EQ(o.ItemFg, c.itemFg);
  EXPECT_EQ(o.HighFg, c.highFg);
  EXPECT_EQ(o.HighBg, c.highBg);
  EXPECT_EQ(o.LeftMark, 16);
  EXPECT_EQ(o.RightMark, 17);
  EXPECT_EQ(o.ToggleMark, 251);
  EXPECT_TRUE(o.ToggleAllowed);
  for (const Key::Kind kind :
       {Key::Kind::None, Key::Kind::Char, Key::Kind::Named, Key::Kind::Mouse, Key::Kind::Overflow})
    for (int code = 0; code < 256; ++code) {
      const Key k{kind, static_cast<uint8_t>(code)};
      SCOPED_TRACE(::testing::PrintToString(k));
      EXPECT_EQ(o.EndKeys.Has(k), k == key::kEnter);
      EXPECT_EQ(o.ToggleKeys.Has(k), k == key::kSpace);
    }
  EXPECT_FALSE(o.Hook);  // no hook
}

INSTANTIATE_TEST_SUITE_P(Adapters, DefaultPickOptionsTest,
                         ::testing::Values(StartCase{pc::Adapter::Vga, 14, 1, 1, 7, 15, 4},
                                           StartCase{pc::Adapter::Cga, 14, 1, 1, 7, 15, 4},
                                           StartCase{pc::Adapter::Mda, 15, 0, 0, 7, 15, 0}));

TEST_F(PickListTest, ThreeItemsCentredWithoutIndicators) {
  pc::QueueKey(keycode::kEnter);
  RunThree();
  // W = 6, frame width 12: columns 34-45, lines 7-11.
  EXPECT_EQ(pc::CellChar(34, 7), 0xDA);
  EXPECT_EQ(pc::CellChar(45, 11), 0xD9);
  EXPECT_EQ(ScreenAttr(34, 7), 0x1E);
  EXPECT_EQ(ScreenText(8, 35, 44), "\x10  One   \x11");
  EXPECT_EQ(ScreenText(9, 35, 44), "   Two    ");
  EXPECT_EQ(ScreenText(10, 35, 44), "   Three  ");
  for (int col = 35; col <= 44; ++col) {
    EXPECT_EQ(ScreenAttr(col, 8), 0x4F) << col;
    EXPECT_EQ(ScreenAttr(col, 9), 0x17) << col;
  }
  for (int line = 8; line <= 10; ++line) EXPECT_EQ(pc::CellChar(45, line), 0xB3) << line;
  EXPECT_EQ(ScreenLine(12), "");
  EXPECT_EQ(result.LastKey, key::kEnter);
  EXPECT_EQ(result.Chosen, 1);
}

// The highlight stands out on a monochrome screen too, whatever colours the
// program gave it: there it is reverse video, the items keep their own
// attribute (which a monochrome display shows plain or bright).
struct HighlightCase {
  pc::Adapter adapter;
  uint8_t itemFg, itemBg, highFg, highBg;
  uint8_t itemAttr, highAttr;
};

class PickListHighlight : public ConsoleTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(PickListHighlight, StandsOutFromTheItems) {
  const HighlightCase c = GetParam();
  StartConsole(c.adapter);
  PickOptions o = DefaultPickOptions(console_);
  o.ItemFg = c.itemFg;
  o.ItemBg = c.itemBg;
  o.HighFg = c.highFg;
  o.HighBg = c.highBg;
  pc::QueueScan(scan::kDown);
  pc::QueueKey(keycode::kEnter);
  const std::string_view items[] = {"One", "Two", "Three"};
  ASSERT_EQ(PickList(console_, o, items).Chosen, 2);
  // Columns 35-44 of lines 8-10 hold the items; the second is highlighted.
  for (int col = 35; col <= 44; ++col) {
    EXPECT_EQ(ScreenAttr(col, 8), c.itemAttr) << col;
    EXPECT_EQ(ScreenAttr(col, 9), c.highAttr) << col;
    EXPECT_EQ(ScreenAttr(col, 10), c.itemAttr) << col;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PickListHighlight,
    ::testing::Values(HighlightCase{pc::Adapter::Vga, 15, 1, 14, 4, 0x1F, 0x4E},  // zub's choosers
                      HighlightCase{pc::Adapter::Mda, 15, 1, 14, 4, 0x1F, 0x70},
                      HighlightCase{pc::Adapter::Mda, 11, 1, 14, 1, 0x1B, 0x70},  // zubcfg's menu
                      HighlightCase{pc::Adapter::Mda, 7, 0, 15, 0, 0x07, 0x70},   // the start-up set
                      HighlightCase{pc::Adapter::Cga, 11, 1, 14, 1, 0x1B, 0x1E}));

struct KeyRunCase {
  const char* name;
  std::vector<uint8_t> scans;  // 0 < s < 128: a scan code; 128 + n: a drag n cells down; 1: a wheel notch up
  int chosen;
  int top;  // of the twenty; 0 for the three
  friend void PrintTo(const KeyRunCase& c, std::ostream* os) { *os << c.name; }
};

void QueueCase(const KeyRunCase& c) {
  for (const uint8_t s : c.scans) {
    if (s == 1)
      pc::QueueMouseWheel(-1);
    else if (s >= 128)
      pc::QueueMouseDrag(0, s - 128);
    else
      pc::QueueScan(s);
  }
  pc::QueueKey(keycode::kEnter);
}

std::vector<uint8_t> Times(uint8_t s, int n) { return std::vector<uint8_t>(static_cast<size_t>(n), s); }
std::vector<uint8_t> Then(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ThreeItemKeys : public PickListTest, public ::testing::WithParamInterface<KeyRunCase> {};

TEST_P(ThreeItemKeys, MoveAndWrap) {
  QueueCase(GetParam());
  RunThree();
  EXPECT_EQ(result.Chosen, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ThreeItemKeys,
    ::testing::Values(KeyRunCase{"DownFromLastWraps", Times(scan::kDown, 3), 1, 0},
                      KeyRunCase{"UpFromFirstWraps", {scan::kUp}, 3, 0},
                      KeyRunCase{"MouseDownNeverWraps", {scan::kDown, scan::kDown, 128 + 3}, 3, 0},
                      KeyRunCase{"MouseUpNeverWraps", {1}, 1, 0},
                      KeyRunCase{"MouseDownMoves", {128 + 3}, 2, 0},
                      KeyRunCase{"PgDnToLast", {scan::kPgDn}, 3, 0},
                      KeyRunCase{"PgUpToFirst", {scan::kDown, scan::kPgUp}, 1, 0},
                      KeyRunCase{"EndAndHome", {scan::kEnd, scan::kHome, scan::kDown}, 2, 0},
                      KeyRunCase{"OtherKeysIgnored", {scan::kLeft, scan::kF1, scan::kDown}, 2, 0}),
    [](const auto& param) { return std::string(param.param.name); });

class TwentyItemKeys : public PickListTest, public ::testing::WithParamInterface<KeyRunCase> {};

TEST_P(TwentyItemKeys, ScrollArithmetic) {
  QueueCase(GetParam());
  RunTwenty();
  EXPECT_EQ(result.Chosen, GetParam().chosen);
  EXPECT_EQ(TopItem(), GetParam().top);
  const int line = kY1 + 1 + result.Chosen - TopItem();
  EXPECT_EQ(pc::CellChar(kX1 + 1, line), 16);  // the highlight is on the page
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TwentyItemKeys,
    ::testing::Values(
        KeyRunCase{"DownPastThePage", Times(scan::kDown, 10), 11, 2},
        KeyRunCase{"DownWithinThePage", Times(scan::kDown, 9), 10, 1},
        KeyRunCase{"End", {scan::kEnd}, 20, 11}, KeyRunCase{"EndThenPgUp", {scan::kEnd, scan::kPgUp}, 10, 1},
        KeyRunCase{"PgDnNearTheEnd", Then({scan::kEnd}, Times(scan::kUp, 5)), 15, 11},
        KeyRunCase{"PgDnFromFifteen", Then(Then({scan::kEnd}, Times(scan::kUp, 5)), {scan::kPgDn}), 20, 11},
        KeyRunCase{"PgUpFromFifteen", Then(Then({scan::kEnd}, Times(scan::kUp, 5)), {scan::kPgUp}), 5, 1},
        KeyRunCase{"PgUpFromFive", Then(Times(scan::kDown, 4), {scan::kPgUp}), 1, 1},
        KeyRunCase{"PgUpFromThirteen", Then(Times(scan::kDown, 12), {scan::kPgUp}), 3, 1},
        KeyRunCase{"PgDnFromTheTop", {scan::kPgDn}, 11, 11},
        KeyRunCase{"PgDnTwice", {scan::kPgDn, scan::kPgDn}, 20, 11},
        KeyRunCase{"PgDnFromThreeTopOne", Then(Times(scan::kDown, 2), {scan::kPgDn}), 13, 11},
        KeyRunCase{"UpAtTheTopDoesNotWrap", {scan::kUp}, 1, 1},
        KeyRunCase{"DownAtTheEndDoesNotWrap", {scan::kEnd, scan::kDown}, 20, 11},
        KeyRunCase{"UpAboveThePage", Then({scan::kEnd}, Times(scan::kUp, 10)), 10, 10},
        KeyRunCase{"Home", {scan::kEnd, scan::kHome}, 1, 1},
        KeyRunCase{"MouseScrolls", Then(Times(128 + 3, 10), {1}), 10, 2}),
    [](const auto& param) { return std::string(param.param.name); });

// The highlight starts on the item asked for, on the page paging down from
// the first shows it on.
TEST_F(PickListTest, StartsOnTheItemAskedForOnItsPage) {
  const struct {
    int rows, start;
    std::vector<uint8_t> scans;
    int chosen, top;
  } cases[] = {
      {10, 1, {}, 1, 1},
      {10, 10, {}, 10, 1},
      {10, 11, {}, 11, 11},
      {10, 15, {}, 15, 11},
      {10, 20, {}, 20, 11},
      {5, 18, {}, 18, 16},
      {5, 7, {}, 7, 6},
      {5, 20, {}, 20, 16},
      {10, 0, {}, 1, 1},
      {10, 99, {}, 20, 11},
      {5, 7, {scan::kDown}, 8, 6},
      {5, 10, {scan::kDown}, 11, 7},
      {5, 12, {scan::kPgUp}, 7, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, start " + std::to_string(c.start));
    options.Rows = static_cast<uint8_t>(c.rows);
    options.StartItem = c.start;
    for (const uint8_t sc : c.scans) pc::QueueScan(sc);
    pc::QueueKey(keycode::kEnter);
    RunTwenty();
    EXPECT_EQ(result.Chosen, c.chosen);
    EXPECT_EQ(TopItem(), c.top);
    EXPECT_EQ(pc::CellChar(kX1 + 1, kY1 + 1 + result.Chosen - TopItem()), 16);
  }
  options.StartItem = 3;
  pc::QueueKey(keycode::kEnter);
  RunThree();
  EXPECT_EQ(result.Chosen, 3);
}

TEST_F(PickListTest, PageKeysOnAShortPage) {
  options.Rows = 5;
  const struct {
    int pgDn, pgUp, chosen, top;
  } steps[] = {{1, 0, 6, 6},   {2, 0, 11, 11}, {3, 0, 16, 16}, {4, 0, 20, 16},
               {4, 1, 15, 11}, {4, 3, 5, 1},   {4, 4, 1, 1}};
  for (const auto& st : steps) {
    QueueRepeat(scan::kPgDn, st.pgDn);
    QueueRepeat(scan::kPgUp, st.pgUp);
    pc::QueueKey(keycode::kEnter);
    RunTwenty();
    EXPECT_EQ(result.Chosen, st.chosen) << st.pgDn << " PgDn, " << st.pgUp << " PgUp";
    EXPECT_EQ(TopItem(), st.top) << st.pgDn << " PgDn, " << st.pgUp << " PgUp";
  }
}

TEST_F(PickListTest, ScrollIndicators) {
  QueueRepeat(scan::kDown, 10);
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_EQ(pc::CellChar(kX2, kY1 + 1), kUpArrow);
  EXPECT_EQ(pc::CellChar(kX2, kY2 - 1), kDownArrow);
  EXPECT_EQ(ScreenAttr(kX2, kY1 + 1), 0x1E);
  EXPECT_EQ(ScreenAttr(kX2, kY2 - 1), 0x1E);

  QueueScans({scan::kEnd});
  pc::QueueKey(keycode::kEnter);
  options.FrameStyle = 2;
  RunTwenty();
  EXPECT_EQ(ScreenText(kY1 + 1, kX1 + 4, kX1 + 10), "Item 11");
  EXPECT_EQ(ScreenText(kY2 - 1, kX1 + 4, kX1 + 10), "Item 20");
  EXPECT_EQ(pc::CellChar(kX2, kY1 + 1), kUpArrow);
  EXPECT_EQ(pc::CellChar(kX2, kY2 - 1), 0xBA);  // the frame's own piece again

  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_EQ(pc::CellChar(kX2, kY1 + 1), 0xBA);
  EXPECT_EQ(pc::CellChar(kX2, kY2 - 1), kDownArrow);
}

TEST_F(PickListTest, OneVisibleRowShowsTheLowerIndicator) {
  options.Rows = 1;
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_EQ(pc::CellChar(kX2, kY1 + 1), kDownArrow);
  EXPECT_EQ(pc::CellChar(kX2, kY1 + 2), 0xD9);  // the frame closes under the one row

  QueueScans({scan::kEnd});
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_EQ(ScreenText(kY1 + 1, kX1 + 4, kX1 + 10), "Item 20");
  EXPECT_EQ(pc::CellChar(kX2, kY1 + 1), 0xB3);
}

TEST_F(PickListTest, RowsShrinkToTheScreen) {
  options.FrameY = 20;
  options.Rows = 10;
  QueueRepeat(scan::kDown, 4);
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_EQ(pc::CellChar(kX1, 20), 0xDA);
  EXPECT_EQ(pc::CellChar(kX1, 25), 0xC0);
  EXPECT_EQ(ScreenText(21, kX1 + 4, kX1 + 10), "Item 02");  // four rows: the fifth item scrolled
  EXPECT_EQ(ScreenText(24, kX1 + 4, kX1 + 10), "Item 05");
  EXPECT_EQ(result.Chosen, 5);
}

TEST_F(PickListTest, BigScreenGivesMoreRows) {
  BigScreen(console_);
  options.FrameY = 40;
  options.Rows = 20;
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_EQ(pc::CellChar(kX1, 50), 0xC0);
  EXPECT_EQ(ScreenText(49, kX1 + 4, kX1 + 10), "Item 09");
}

TEST_F(PickListTest, FramePlacementAndWidth) {
  options.FrameX = 60;
  options.XIsLeft = false;
  options.Width = 4;
  options.FrameY = 3;
  pc::QueueKey(keycode::kEnter);
  RunThree();
  // Width 4, frame width 10: columns 51-60.
  EXPECT_EQ(pc::CellChar(51, 3), 0xDA);
  EXPECT_EQ(pc::CellChar(60, 3), 0xBF);
  EXPECT_EQ(ScreenText(6, 52, 59), "   Thre ");

  options.XIsLeft = true;
  options.FrameX = 2;
  pc::QueueKey(keycode::kEnter);
  RunThree();
  EXPECT_EQ(pc::CellChar(2, 3), 0xDA);
  EXPECT_EQ(pc::CellChar(11, 3), 0xBF);
}

// Paints over the screen just before the watched key is handled, so that
// afterwards the changed cells are exactly what that key redrew.
int watchAt = 0;
int hookCount = 0;
std::vector<uint8_t> painted;
void PaintBeforeWatchedKey(Key& /*key*/, int /*index*/) {
  if (++hookCount == watchAt) {
    PaintPattern();
    painted = VideoBytes();
  }
}

TEST_F(PickListTest, OnlyTheAllowedRedraws) {
  const std::vector<int> page = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  const struct {
    const char* name;
    std::vector<uint8_t> before;  // keys that lead there
    uint8_t watched;
    std::vector<int> lines;  // item lines the watched key rewrites
    bool indicators;
  } cases[] = {
      {"down within the page", {}, scan::kDown, {8, 9}, false},
      {"up within the page", {scan::kDown, scan::kDown}, scan::kUp, {9, 10}, false},
      {"down to the last row", Times(scan::kDown, 8), scan::kDown, {16, 17}, false},
      {"down past the page", Times(scan::kDown, 9), scan::kDown, page, true},
      {"down at the end", {scan::kEnd}, scan::kDown, {17}, false},
      {"end", {}, scan::kEnd, page, true},
      {"home at the top", {}, scan::kHome, {}, false},
      {"pgup at the top", Times(scan::kDown, 4), scan::kPgUp, page, true},
      {"pgdn", {}, scan::kPgDn, page, true},
  };
  for (const auto& c : cases) {
    StartConsole();
    options = DefaultPickOptions(console_);
    options.Hook = PaintBeforeWatchedKey;
    hookCount = 0;
    watchAt = static_cast<int>(c.before.size()) + 1;
    painted.clear();
    for (const uint8_t s : c.before) pc::QueueScan(s);
    pc::QueueScan(c.watched);
    pc::QueueKey(keycode::kEnter);
    RunTwenty();

    std::vector<Cell> expected;
    for (const int line : c.lines) {
      for (int col = kX1 + 1; col <= kX2 - 1; ++col) expected.push_back({col, line});
      if (c.indicators && (line == kY1 + 1 || line == kY2 - 1)) expected.push_back({kX2, line});
    }
    ASSERT_FALSE(painted.empty()) << c.name;
    EXPECT_EQ(ChangedCells(painted), expected) << c.name;
  }
}

TEST_F(PickListTest, ToggleMarksTheCurrentItem) {
  pc::QueueKey(keycode::kSpace);
  QueueScans({scan::kDown, scan::kDown});
  pc::QueueKey(keycode::kSpace);
  pc::QueueKey(keycode::kSpace);
  pc::QueueKey(keycode::kSpace);
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_TRUE(result.Marks[1]);
  EXPECT_FALSE(result.Marks[2]);
  EXPECT_TRUE(result.Marks[3]);
  EXPECT_EQ(pc::CellChar(kX1 + 2, 8), 251);
  EXPECT_EQ(ScreenAttr(kX1 + 2, 8), 0x17);
  EXPECT_EQ(pc::CellChar(kX1 + 2, 10), 251);
  EXPECT_EQ(pc::CellChar(kX1 + 1, 10), 16);  // still highlighted
  EXPECT_EQ(pc::CellChar(kX1 + 2, 9), ' ');

  // The next run starts with every mark cleared.
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_FALSE(result.Marks[1]);
  EXPECT_FALSE(result.Marks[3]);
  EXPECT_EQ(pc::CellChar(kX1 + 2, 10), ' ');
}

TEST_F(PickListTest, ToggleNotAllowedGoesOnToTheKeyTable) {
  options.ToggleAllowed = false;
  options.ToggleKeys.Add(key::kDown);
  pc::QueueKey(keycode::kSpace);
  QueueScans({scan::kDown});
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_FALSE(result.Marks[1]);
  EXPECT_FALSE(result.Marks[2]);
  EXPECT_EQ(result.Chosen, 2);
}

TEST_F(PickListTest, EndKeyThatIsAlsoAToggleKeyEndsWithoutToggling) {
  options.EndKeys.Add(key::kSpace);
  QueueScans({scan::kDown});
  pc::QueueKey(keycode::kSpace);
  RunTwenty();
  EXPECT_EQ(result.LastKey, key::kSpace);
  EXPECT_EQ(result.Chosen, 2);
  EXPECT_FALSE(result.Marks[2]);
  EXPECT_EQ(pc::CellChar(kX1 + 2, 9), ' ');
}

TEST_F(PickListTest, OtherEndKeys) {
  options.EndKeys.Add(key::kF1);
  QueueScans({scan::kDown, scan::kF1});
  RunTwenty();
  EXPECT_EQ(result.LastKey, key::kF1);
  EXPECT_EQ(result.Chosen, 2);
}

TEST_F(PickListTest, HookSeesEveryKeyWithTheCurrentIndex) {
  std::vector<std::pair<Key, int>> hookCalls;
  auto hook = [&](Key& key, int index) { hookCalls.push_back({key, index}); };
  options.Hook = hook;
  QueueScans({scan::kDown, scan::kDown});
  pc::QueueKey('x');
  pc::QueueKey(keycode::kEnter);
  RunTwenty();
  EXPECT_EQ(hookCalls, (std::vector<std::pair<Key, int>>{
                           {key::kDown, 1}, {key::kDown, 2}, {Key::Char('x'), 3}, {key::kEnter, 3}}));
}

TEST_F(PickListTest, HookTurningAKeyToNoneIgnoresIt) {
  options.Hook = [](Key& key, int) {
    if (key == key::kDown) key = key::kNone;
  };
  QueueScans({scan::kDown, scan::kDown, scan::kUp});
  pc::QueueKey(keycode::kEnter);
  RunThree();
  EXPECT_EQ(result.Chosen, 3);  // only the Up was taken: it wrapped
}

TEST_F(PickListTest, HookTurningAKeyIntoAnEndKeyEndsTheRun) {
  options.Hook = [](Key& key, int) {
    if (key == Key::Char('q')) key = key::kF10;
  };
  options.EndKeys.Add(key::kF10);
  QueueScans({scan::kDown});
  pc::QueueKey('q');
  pc::QueueKey(keycode::kEnter);
  RunThree();
  EXPECT_EQ(result.LastKey, key::kF10);
  EXPECT_EQ(result.Chosen, 2);
  EXPECT_EQ(pc::QueuedEvents(), 1);
}

// ü (129) typed is not the mouse moving down, ä (132) not the right button,
// ╚ (200) not Up, ╗ (187) not F1: nothing moves and the run goes on.
TEST_F(PickListTest, TypedLettersSharingAKeysCodeDoNothing) {
  options.EndKeys.Add(key::kF1);
  for (const int code : {128, 129, 130, 131, 132, 133, 187, 199, 200, 201, 207, 208, 209}) {
    SCOPED_TRACE(code);
    pc::QueueKey(static_cast<uint8_t>(code));
    pc::QueueKey(keycode::kEnter);
    RunThree();
    EXPECT_EQ(result.LastKey, key::kEnter);
    EXPECT_EQ(result.Chosen, 1);
  }
  // The hook still sees the letter and may make a key of it.
  options.Hook = [](Key& key, int) {
    if (key == Key::Char(129)) key = key::kDown;
  };
  pc::QueueKey(129);
  pc::QueueKey(keycode::kEnter);
  RunThree();
  EXPECT_EQ(result.Chosen, 2);
}

TEST_F(PickListTest, EscAndTheRightButtonEndOnlyWhenAllowed) {
  pc::QueueKey(keycode::kEsc);
  RunThree();
  EXPECT_EQ(result.LastKey, key::kEsc);

  pc::QueueMouseClick(1);
  RunThree();
  EXPECT_EQ(result.LastKey, key::kRightButton);

  options.EscAllowed = false;
  pc::QueueKey(keycode::kEsc);
  pc::QueueMouseClick(1);
  QueueScans({scan::kDown});
  pc::QueueKey(keycode::kEnter);
  RunThree();
  EXPECT_EQ(result.LastKey, key::kEnter);
  EXPECT_EQ(result.Chosen, 2);
}

TEST_F(PickListTest, RunsThatCannotBeShownEndAtOnce) {
  PaintPattern();
  const auto before = VideoBytes();
  pc::QueueKey(keycode::kEnter);
  const auto Refused = [&] {
    EXPECT_EQ(result.LastKey, key::kNone);
    EXPECT_EQ(result.Chosen, 0);
    EXPECT_TRUE(NoMarks());
    EXPECT_TRUE(ChangedCells(before).empty());
    EXPECT_EQ(pc::QueuedEvents(), 1);
  };
  Run({});
  Refused();
  // An item wider than any frame: 255 characters and more.
  const std::string wide(300, 'w');
  const std::vector<std::string_view> withWide = {"One", wide};
  Run(withWide);
  Refused();
  Run(std::vector<std::string_view>{std::string_view(wide).substr(0, 255)});
  Refused();

  options.Width = 75;  // frame of 81 columns
  RunThree();
  Refused();
  options.Width = 73;  // 79 columns, centred from column 0
  RunThree();
  Refused();
  options.Width = 72;  // 78 columns: columns 1-78
  RunThree();
  EXPECT_EQ(result.Chosen, 1);
  EXPECT_EQ(pc::CellChar(1, 7), 0xDA);
  EXPECT_EQ(pc::CellChar(78, 7), 0xBF);

  PaintPattern();
  const auto again = VideoBytes();
  pc::QueueKey(keycode::kEnter);
  options.Width = 0;
  options.FrameY = 24;  // no row left
  RunThree();
  EXPECT_EQ(result.Chosen, 0);
  EXPECT_EQ(result.LastKey, key::kNone);
  EXPECT_TRUE(ChangedCells(again).empty());
  options.FrameY = 23;  // one row
  RunThree();
  EXPECT_EQ(result.Chosen, 1);
}

// Each item shows its own characters and no more: a view into a longer text
// ends where the view does, a given width cuts longer items.
TEST_F(PickListTest, ItemsShowWithinTheirViewsAndTheWidth) {
  const std::string_view text = "abcXdefY";
  const std::string wide(300, 'w');
  const struct {
    const char* what;
    std::vector<std::string_view> items;
    uint8_t width;
    int from, to;  // the columns inside the frame
    std::string first, second;
  } cases[] = {
      // W = 4: frame columns 35-44.
      {"views", {text.substr(0, 3), text.substr(4, 3)}, 0, 36, 43, "   abc  ", "\x10  def \x11"},
      // W = 5, frame width 11: columns 34-44.
      {"a given width", {"One", wide}, 5, 35, 43, "   One   ", "\x10  wwwww\x11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options.Width = c.width;
    pc::QueueScan(scan::kDown);
    pc::QueueKey(keycode::kEnter);
    Run(c.items);
    EXPECT_EQ(ScreenText(8, c.from, c.to), c.first);
    EXPECT_EQ(ScreenText(9, c.from, c.to), c.second);
    EXPECT_EQ(result.Chosen, 2);
  }
}

TEST_F(PickListTest, EmptyItemsGiveWidthOne) {
  const std::vector<std::string_view> empty(2);
  pc::QueueKey(keycode::kEnter);
  Run(empty);
  // W = 1, frame width 7: columns 36-42.
  EXPECT_EQ(pc::CellChar(36, 7), 0xDA);
  EXPECT_EQ(pc::CellChar(42, 7), 0xBF);
}

TEST_F(PickListTest, NoMoreThan255Items) {
  const std::vector<std::string_view> many(300, "abc");
  QueueScans({scan::kEnd});
  pc::QueueKey(keycode::kSpace);
  pc::QueueKey(keycode::kEnter);
  Run(many);
  EXPECT_EQ(result.Chosen, 255);
  EXPECT_TRUE(result.Marks[255]);
}

// A hook may run a pick list of its own: each run keeps its own options,
// highlight and marks.
TEST_F(PickListTest, AHookMayRunAPickListOfItsOwn) {
  PickResult inner;
  auto hook = [&](Key& key, int) {
    if (key != Key::Char('n')) return;
    PickOptions o = DefaultPickOptions(console_);
    o.FrameX = 2;
    o.EndKeys = {key::kEsc};
    inner = PickList(console_, o, three);
    key = key::kNone;
  };
  options.Hook = hook;
  QueueScans({scan::kDown});
  pc::QueueKey(keycode::kSpace);
  pc::QueueKey('n');  // the inner run: Down, Down, Space, Esc
  QueueScans({scan::kDown, scan::kDown});
  pc::QueueKey(keycode::kSpace);
  pc::QueueKey(keycode::kEsc);
  pc::QueueKey(keycode::kEnter);  // back in the outer run
  RunTwenty();
  EXPECT_EQ(inner.Chosen, 3);
  EXPECT_EQ(inner.LastKey, key::kEsc);
  EXPECT_TRUE(inner.Marks[3]);
  EXPECT_FALSE(inner.Marks[2]);
  EXPECT_EQ(result.Chosen, 2);
  EXPECT_EQ(result.LastKey, key::kEnter);
  EXPECT_TRUE(result.Marks[2]);
  EXPECT_FALSE(result.Marks[3]);
}

}  // namespace
