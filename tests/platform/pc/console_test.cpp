// The console services of the in-memory PC: keyboard buffer, character
// output, speaker and delay.
#include <gtest/gtest.h>

#include "platform/pc/pc.h"

namespace {

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override { pc::Reset(pc::MachineConfig{}); }
};

TEST_F(ConsoleTest, KeysComeOutAsBiosBytes) {
  pc::PushKey('a');
  pc::PushScan(59);  // F1
  pc::PushKey(13);
  EXPECT_TRUE(pc::KeyPressed());
  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_EQ(pc::ReadKey(), 0);
  EXPECT_EQ(pc::ReadKey(), 59);
  EXPECT_EQ(pc::ReadKey(), 13);
  EXPECT_FALSE(pc::KeyPressed());
}

TEST_F(ConsoleTest, FullBufferDropsKeysButNeverHalfAnExtendedKey) {
  for (int i = 0; i < 254; ++i) pc::PushKey('x');
  pc::PushScan(72);  // one byte left: no room for 0 and the scan code
  pc::PushKey('y');
  EXPECT_EQ(pc::M.keyCount, 255);
  for (int i = 0; i < 254; ++i) ASSERT_EQ(pc::ReadKey(), 'x');
  EXPECT_EQ(pc::ReadKey(), 'y');
}

TEST_F(ConsoleTest, ScriptedEventsArriveOnlyWhileWaiting) {
  pc::QueueText("ab");
  pc::QueueScan(80);
  EXPECT_FALSE(pc::KeyPressed());  // a look delivers nothing
  EXPECT_EQ(pc::QueuedEvents(), 3);
  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_FALSE(pc::KeyPressed());
  pc::WaitForInput();
  EXPECT_TRUE(pc::KeyPressed());
  EXPECT_EQ(pc::ReadKey(), 'b');
  EXPECT_EQ(pc::ReadKey(), 0);
  EXPECT_EQ(pc::ReadKey(), 80);
  EXPECT_THROW(pc::ReadKey(), pc::InputExhausted);
  EXPECT_THROW(pc::WaitForInput(), pc::InputExhausted);
}

TEST_F(ConsoleTest, WriteCharUsesTextColourAndMovesOn) {
  pc::M.textAttr = 0x1E;
  pc::M.cursorCol = 78;
  pc::M.cursorRow = 3;
  pc::WriteChar('a');
  pc::WriteChar(7);  // a control byte is a character like any other
  pc::WriteChar('c');
  EXPECT_EQ(pc::CellChar(79, 4), 'a');
  EXPECT_EQ(pc::CellChar(80, 4), 7);
  EXPECT_EQ(pc::CellAttr(80, 4), 0x1E);
  EXPECT_EQ(pc::CellChar(1, 5), 'c');
  EXPECT_EQ(pc::M.cursorCol, 1);
  EXPECT_EQ(pc::M.cursorRow, 4);
  EXPECT_EQ(pc::M.tones, 0);
}

TEST_F(ConsoleTest, WritePastTheLastCellScrollsUp) {
  pc::Poke(0xB800, 160, 'L');  // line 2
  pc::M.textAttr = 0x70;
  pc::M.cursorCol = 79;
  pc::M.cursorRow = 24;
  pc::WriteChar('z');
  EXPECT_EQ(pc::CellChar(1, 1), 'L');
  EXPECT_EQ(pc::CellChar(80, 24), 'z');
  EXPECT_EQ(pc::CellChar(80, 25), ' ');
  EXPECT_EQ(pc::CellAttr(80, 25), 0x70);
  EXPECT_EQ(pc::M.cursorRow, 24);
  EXPECT_EQ(pc::M.cursorCol, 0);
}

TEST_F(ConsoleTest, ClearScreenInTextColour) {
  pc::WriteChar('q');
  pc::M.textAttr = 0x1F;
  pc::ClearScreen();
  EXPECT_EQ(pc::CellChar(1, 1), ' ');
  EXPECT_EQ(pc::CellAttr(1, 1), 0x1F);
  EXPECT_EQ(pc::CellAttr(80, 50), 0x1F);
  EXPECT_EQ(pc::M.cursorCol, 0);
  EXPECT_EQ(pc::M.cursorRow, 0);
}

TEST_F(ConsoleTest, ToneStartsAreCounted) {
  pc::Sound(880);
  pc::Sound(440);  // a change of pitch is the same tone
  EXPECT_EQ(pc::M.toneHz, 440);
  pc::NoSound();
  EXPECT_EQ(pc::M.toneHz, 0);
  pc::Sound(880);
  pc::NoSound();
  EXPECT_EQ(pc::M.tones, 2);
}

TEST_F(ConsoleTest, DelayAdvancesTheClockWithoutSleeping) {
  // An hour: a machine that slept would not finish this test.
  pc::Delay(3'600'000);
  pc::Delay(200);
  pc::Delay(0);
  pc::Delay(-5);
  EXPECT_EQ(pc::M.clockMs, 3'600'200u);
}

}  // namespace
