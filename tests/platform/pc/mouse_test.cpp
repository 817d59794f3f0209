// The mouse driver of the in-memory PC: functions 0, 3, 4 and 5.
#include <gtest/gtest.h>

#include "platform/pc/pc.h"

namespace {

pc::Registers Mouse(uint16_t fn, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers r;
  r.ax = fn;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::MouseInterrupt(r);
  return r;
}

class MouseTest : public testing::Test {
 protected:
  void SetUp() override { pc::Reset(pc::MachineConfig{}); }
};

TEST_F(MouseTest, AbsentDriver) {
  pc::MachineConfig c;
  c.mousePresent = false;
  pc::Reset(c);
  EXPECT_EQ(pc::InterruptVectorOffset(0x33), 0);
  EXPECT_EQ(Mouse(0).ax, 0);
}

TEST_F(MouseTest, ResetAnswersAndCentres) {
  EXPECT_NE(pc::InterruptVectorOffset(0x33), 0);
  Mouse(4, 0, 8, 8);
  const pc::Registers r = Mouse(0);
  EXPECT_NE(r.ax, 0);
  EXPECT_EQ(r.bx, 2);
  const pc::Registers p = Mouse(3);
  EXPECT_EQ(p.cx, 320);
  EXPECT_EQ(p.dx, 100);
}

TEST_F(MouseTest, SetPositionAndMotionStayOnTheVirtualScreen) {
  Mouse(4, 0, 319, 103);
  pc::MouseMotion(16, -8);
  pc::Registers r = Mouse(3);
  EXPECT_EQ(r.cx, 335);
  EXPECT_EQ(r.dx, 95);
  pc::MouseMotion(-1000, 1000);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 199);  // 25 lines of 8 pixels
  Mouse(4, 0, 5000, 5000);
  r = Mouse(3);
  EXPECT_EQ(r.cx, 639);
  EXPECT_EQ(r.dx, 199);
}

TEST_F(MouseTest, FiftyLinesGiveATallerVirtualScreen) {
  pc::Registers font;
  font.ax = 0x1112;
  pc::VideoInterrupt(font);
  pc::MouseMotion(0, 1000);
  EXPECT_EQ(Mouse(3).dx, 399);
}

TEST_F(MouseTest, ButtonsAndPressCounts) {
  pc::MouseButton(0, true);
  EXPECT_EQ(Mouse(3).bx, 1);
  pc::MouseButton(1, true);
  EXPECT_EQ(Mouse(3).bx, 3);
  pc::MouseButton(0, false);
  pc::MouseButton(0, true);
  pc::MouseButton(0, false);
  EXPECT_EQ(Mouse(3).bx & 1, 1);  // the second press was not read yet
  EXPECT_EQ(Mouse(3).bx, 2);
  pc::Registers r = Mouse(5, 0);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.ax, 2);  // the right button is still down
  EXPECT_EQ(Mouse(5, 0).bx, 0);
  EXPECT_EQ(Mouse(5, 1).bx, 1);
  EXPECT_EQ(Mouse(5, 1).bx, 0);
}

TEST_F(MouseTest, QuickClickShowsAsDownOnce) {
  pc::MouseButton(1, true);
  pc::MouseButton(1, false);
  EXPECT_EQ(Mouse(3).bx, 2);
  EXPECT_EQ(Mouse(3).bx, 0);
  EXPECT_EQ(Mouse(5, 1).bx, 1);
}

TEST_F(MouseTest, ReleaseAfterAReadIsAtOnce) {
  pc::MouseButton(0, true);
  EXPECT_EQ(Mouse(3).bx, 1);
  pc::MouseButton(0, false);
  EXPECT_EQ(Mouse(3).bx, 0);
}

TEST_F(MouseTest, OtherButtonsAreIgnored) {
  pc::MouseButton(2, true);
  EXPECT_EQ(Mouse(3).bx, 0);
  EXPECT_EQ(Mouse(5, 0).bx, 0);
}

// The wheel extension: function 11h says there is a wheel and turns on its
// report in BH of function 3, the notches since the last call (signed).
TEST_F(MouseTest, WheelIsReportedOnceAskedFor) {
  pc::MouseWheel(2);
  EXPECT_EQ(Mouse(3).bx, 0);  // not asked for yet
  const pc::Registers w = Mouse(0x11);
  EXPECT_EQ(w.ax, 0x574D);
  EXPECT_EQ(w.cx & 1, 1);
  EXPECT_EQ(Mouse(3).bx >> 8, 2);
  EXPECT_EQ(Mouse(3).bx >> 8, 0);
  pc::MouseWheel(-1);
  pc::MouseButton(0, true);
  EXPECT_EQ(Mouse(3).bx, 0xFF01);  // one notch up, the left button down
  pc::MouseWheel(-300);
  EXPECT_EQ(static_cast<int8_t>(Mouse(3).bx >> 8), -128);  // the rest at the next call
  EXPECT_EQ(static_cast<int8_t>(Mouse(3).bx >> 8), -128);
  EXPECT_EQ(static_cast<int8_t>(Mouse(3).bx >> 8), -44);
  Mouse(0);  // a reset turns the report off again
  pc::MouseWheel(1);
  EXPECT_EQ(Mouse(3).bx >> 8, 0);
}

TEST_F(MouseTest, ScriptedMovesAreCells) {
  pc::QueueMouseMove(2, -1);
  pc::QueueMouseClick(0);
  Mouse(4, 0, 319, 103);
  pc::WaitForInput();
  pc::Registers r = Mouse(3);
  EXPECT_EQ(r.cx, 335);
  EXPECT_EQ(r.dx, 95);
  pc::WaitForInput();
  EXPECT_EQ(Mouse(3).bx, 1);
  EXPECT_EQ(Mouse(3).bx, 0);
}

}  // namespace
