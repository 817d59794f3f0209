// Tests of keyboard and mouse input: scan codes to keys, mouse movement, wheel and buttons.
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/console/console_fixture.h"
#include "tests/support/keys.h"

namespace {

using KeyboardTest = ConsoleTest;

// The extended scan codes that give a KeyCode, as ranges: [from, to] + add.
struct MappedRange {
  int from, to, add;
};
constexpr MappedRange kMapped[] = {{14, 14, 0},   {15, 15, 128},  {16, 25, 128}, {30, 38, 128},
                                   {44, 50, 128}, {59, 68, 128},  {71, 73, 128}, {75, 75, 128},
                                   {77, 77, 128}, {79, 127, 128}, {128, 140, 6}};

std::optional<int> ExpectedCode(int scan) {
  for (const MappedRange& r : kMapped)
    if (scan >= r.from && scan <= r.to) return scan + r.add;
  return std::nullopt;
}

TEST(MapScanCodeTest, EveryScanCodeAgainstTheMappedSets) {
  int mapped = 0;
  for (int scan = 0; scan <= 255; ++scan) {
    uint8_t code = 0;
    const bool ok = MapScanCode(static_cast<uint8_t>(scan), code);
    const std::optional<int> expected = ExpectedCode(scan);
    ASSERT_EQ(ok, expected.has_value()) << "scan " << scan;
    if (ok) {
      EXPECT_EQ(code, *expected) << "scan " << scan;
      ++mapped;
    }
  }
  EXPECT_EQ(mapped, 1 + 1 + 10 + 9 + 7 + 10 + 3 + 1 + 1 + 49 + 13);
}

TEST_F(KeyboardTest, NamedKeysGiveTheirKeyCodes) {
  const std::pair<uint8_t, Key> extended[] = {
      {scan::kF1, key::kF1},     {68, key::kF10},           {scan::kUp, key::kUp},
      {scan::kDown, key::kDown}, {scan::kPgUp, key::kPgUp}, {scan::kPgDn, key::kPgDn},
      {scan::kHome, key::kHome}, {scan::kEnd, key::kEnd},   {scan::kIns, key::kIns},
      {scan::kDel, key::kDel},   {scan::kLeft, key::kLeft}, {scan::kRight, key::kRight},
      {15, Key::Named(143)},     {133, Key::Named(139)},    {140, Key::Named(146)}};
  for (const auto& [s, named] : extended) {
    pc::QueueScan(s);
    EXPECT_EQ(GetKey(console_), named) << "scan " << int(s);
  }
  for (const uint8_t ch : {uint8_t{27}, uint8_t{13}, uint8_t{8}, uint8_t{'a'}, uint8_t{200}}) {
    pc::QueueKey(ch);
    EXPECT_EQ(GetKey(console_), Key::Char(ch));
  }
}

// ü typed on a UTF-8 terminal is the character 129, as the mouse moving down
// is; Up and a typed ╚ are both 200. The kind tells them apart.
TEST_F(KeyboardTest, TheKindTellsACharacterFromAMouseActionOrExtendedKeyOfItsCode) {
  struct Case {
    const char* what;
    std::function<void()> queue;
    Key key;
    bool upperHalfChar;
  };
  const Case cases[] = {
      {"typed \u00fc", [] { pc::QueueKey(129); }, Key::Char(129), true},
      {"mouse down", [] { pc::QueueMouseWheel(1); }, key::kMouseDown, false},
      {"typed \u255a", [] { pc::QueueKey(200); }, Key::Char(200), true},
      {"Up", [] { pc::QueueScan(scan::kUp); }, key::kUp, false},
      {"typed \u00e0", [] { pc::QueueKey(133); }, Key::Char(133), true},
      {"left button", [] { pc::QueueMouseClick(0); }, key::kLeftButton, false},
      {"typed a", [] { pc::QueueKey('a'); }, Key::Char('a'), false},
      {"F1", [] { pc::QueueScan(scan::kF1); }, key::kF1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.queue();
    const Key got = GetKey(console_);
    EXPECT_EQ(got, c.key);
    EXPECT_EQ(got.IsUpperHalfChar(), c.upperHalfChar);
  }
  // Same codes, other kinds.
  EXPECT_NE(Key::Char(129), key::kMouseDown);
  EXPECT_NE(Key::Char(200), key::kUp);
  EXPECT_NE(Key::Char(200).Id(), key::kUp.Id());
}

TEST_F(KeyboardTest, SwallowedScanCodesWaitForTheNextKey) {
  pc::QueueScan(76);  // keypad 5
  pc::QueueScan(13);
  pc::QueueKey('x');
  EXPECT_EQ(GetKey(console_), Key::Char('x'));

  pc::QueueScan(76);
  EXPECT_THROW(GetKey(console_), pc::InputExhausted);
}

// Alt-Backspace keeps its scan code: Shift-F12 has the code 142 that 14 +
// 128 would give.
TEST_F(KeyboardTest, AltBackspaceIsAKeyOfItsOwn) {
  pc::QueueScan(14);
  pc::QueueScan(136);  // Shift-F12
  pc::QueueKey(8);     // Backspace
  EXPECT_EQ(GetKey(console_), key::kAltBackspace);
  EXPECT_EQ(GetKey(console_), Key::Named(142));
  EXPECT_EQ(GetKey(console_), key::kBackspace);
  EXPECT_NE(key::kAltBackspace, key::kBackspace);
}

TEST_F(KeyboardTest, WaitsWhenNothingComes) { EXPECT_THROW(GetKey(console_), pc::InputExhausted); }

struct MoveCase {
  int dx, dy;
  Key action;  // key::kNone: no action
  friend void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << "move (" << c.dx << "," << c.dy << ") gives ";
    PrintTo(c.action, os);
  }
};

class MouseMoveTest : public ConsoleTest, public ::testing::WithParamInterface<MoveCase> {
 protected:
  void SetUp() override { StartConsole(); }
};

// With the buttons held (both: no button code of their own).
TEST_P(MouseMoveTest, MovementFromTheCentre) {
  const MoveCase c = GetParam();
  ASSERT_TRUE(MousePresent(console_));
  pc::QueueMouseDrag(c.dx, c.dy);
  pc::QueueKey('x');
  if (c.action != key::kNone) {
    EXPECT_EQ(GetKey(console_), c.action);
    EXPECT_EQ(pc::QueuedEvents(), 1);  // the key is still to come
  }
  EXPECT_EQ(GetKey(console_), Key::Char('x'));
}

INSTANTIATE_TEST_SUITE_P(Moves, MouseMoveTest,
                         ::testing::Values(MoveCase{0, -1, key::kMouseUp}, MoveCase{0, 1, key::kNone},
                                           MoveCase{0, 2, key::kNone}, MoveCase{0, 3, key::kMouseDown},
                                           MoveCase{-1, 0, key::kMouseLeft}, MoveCase{1, 0, key::kNone},
                                           MoveCase{2, 0, key::kNone}, MoveCase{3, 0, key::kMouseRight},
                                           MoveCase{3, 3, key::kMouseDown}, MoveCase{-2, -1, key::kMouseUp},
                                           MoveCase{3, -1, key::kMouseUp}, MoveCase{-1, 2, key::kMouseLeft}));

TEST_F(KeyboardTest, EachCallStartsFromTheCentre) {
  pc::QueueMouseDrag(0, -1);
  pc::QueueMouseDrag(0, -1);
  EXPECT_EQ(GetKey(console_), key::kMouseUp);
  EXPECT_EQ(GetKey(console_), key::kMouseUp);
  EXPECT_EQ(pc::M.mouseX, 319);
  EXPECT_EQ(pc::M.mouseY, 95);
}

TEST_F(KeyboardTest, SmallMovesWithinOneWaitAddUp) {
  pc::QueueMouseDrag(0, 1);
  pc::QueueMouseDrag(0, 1);
  pc::QueueMouseDrag(0, 1);
  EXPECT_EQ(GetKey(console_), key::kMouseDown);
}

// A touch of the mouse with no button held (a terminal reporting every
// motion) moves nothing; the pointer goes back to the centre, so that a
// click after it is the button's, not a move.
TEST_F(KeyboardTest, MotionWithoutAButtonGivesNothing) {
  pc::QueueMouseMove(0, 5);
  pc::QueueMouseMove(-7, -9);
  pc::QueueMouseMove(4, 0);
  pc::QueueKey('x');
  EXPECT_EQ(GetKey(console_), Key::Char('x'));
  pc::QueueMouseMove(0, 6);
  pc::QueueMouseClick(0);
  EXPECT_EQ(GetKey(console_), key::kLeftButton);
}

// Each notch of the wheel is one move up or down, also when several come
// in one read.
TEST_F(KeyboardTest, WheelNotchesMoveUpAndDown) {
  pc::QueueMouseWheel(-1);
  pc::QueueMouseWheel(2);
  pc::QueueKey('x');
  EXPECT_EQ(GetKey(console_), key::kMouseUp);
  EXPECT_EQ(GetKey(console_), key::kMouseDown);
  EXPECT_EQ(GetKey(console_), key::kMouseDown);
  EXPECT_EQ(GetKey(console_), Key::Char('x'));
  pc::MouseWheel(-3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetKey(console_), key::kMouseUp);
  EXPECT_THROW(GetKey(console_), pc::InputExhausted);
}

TEST_F(KeyboardTest, ClicksGiveButtonCodesAfterTheRepeatPause) {
  pc::QueueMouseClick(0);
  EXPECT_EQ(GetKey(console_), key::kLeftButton);
  EXPECT_EQ(pc::M.clockMs, 200u);
  EXPECT_EQ(pc::M.presses[0], 0);
  pc::QueueMouseClick(1);
  EXPECT_EQ(GetKey(console_), key::kRightButton);
  EXPECT_EQ(pc::M.clockMs, 400u);
  EXPECT_EQ(pc::M.presses[1], 0);
  EXPECT_THROW(GetKey(console_), pc::InputExhausted);  // released: no more codes
}

TEST_F(KeyboardTest, HeldButtonRepeatsEveryTwoHundredMs) {
  pc::MouseButton(0, true);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(GetKey(console_), key::kLeftButton);
    EXPECT_EQ(pc::M.clockMs, 200u * i);
  }
  pc::MouseButton(0, false);
  pc::QueueKey('x');
  EXPECT_EQ(GetKey(console_), Key::Char('x'));
  EXPECT_EQ(pc::M.clockMs, 600u);
}

TEST_F(KeyboardTest, BothButtonsGiveNoButtonCode) {
  pc::MouseButton(0, true);
  pc::MouseButton(1, true);
  pc::QueueKey('x');
  EXPECT_EQ(GetKey(console_), Key::Char('x'));
  EXPECT_EQ(pc::M.clockMs, 0u);
}

TEST_F(KeyboardTest, MouseActionComesBeforeAWaitingKey) {
  pc::PushKey('a');
  pc::MouseButton(0, true);
  pc::MouseButton(0, false);  // a quick click, seen once
  EXPECT_EQ(GetKey(console_), key::kLeftButton);
  EXPECT_EQ(GetKey(console_), Key::Char('a'));
}

// Delivers several pieces of input at once, as one arrival.
struct BurstBackend : pc::Backend {
  std::deque<std::function<void()>> bursts;
  void Present() override {}
  bool WaitInput(int timeoutMs) override {
    if (bursts.empty()) {
      if (timeoutMs < 0) throw pc::InputExhausted{};
      return false;
    }
    bursts.front()();
    bursts.pop_front();
    return true;
  }
  void Tone(uint16_t) override {}
  void Sleep(int) override {}
};

class BurstTest : public KeyboardTest {
 protected:
  void TearDown() override { pc::SetBackend(nullptr); }
  BurstBackend backend;
};

TEST_F(BurstTest, MovementReplacesAButtonCode) {
  backend.bursts.push_back([] {
    pc::MouseButton(0, true);
    pc::MouseMotion(0, 3 * 8);
  });
  pc::SetBackend(&backend);
  EXPECT_EQ(GetKey(console_), key::kMouseDown);
  EXPECT_EQ(pc::M.clockMs, 200u);  // the button's pause was still taken
  pc::MouseButton(0, false);
  pc::PushKey('a');
  EXPECT_EQ(GetKey(console_), Key::Char('a'));
}

using KeyboardWithoutMouseTest = ConsoleTest;

TEST_F(KeyboardWithoutMouseTest, ReadsTheKeyboardOnly) {
  StartConsole(pc::Adapter::Vga, false);
  EXPECT_FALSE(MousePresent(console_));
  pc::MouseMotion(0, -40);
  pc::MouseButton(0, true);
  pc::QueueKey('k');
  EXPECT_EQ(GetKey(console_), Key::Char('k'));
  EXPECT_EQ(pc::M.clockMs, 0u);
}

}  // namespace
