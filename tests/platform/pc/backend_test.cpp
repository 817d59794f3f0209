// How the machine uses its backend: presenting before every wait and pause,
// looking without blocking, and forwarding the speaker.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/pc.h"

namespace {

// Records the calls; each wait or look delivers the next planned input.
struct SpyBackend : pc::Backend {
  std::string log;
  std::string planned;  // 'k': a key, 'm': a mouse move, '-': nothing

  bool Deliver() {
    if (planned.empty()) return false;
    const char c = planned[0];
    planned.erase(0, 1);
    if (c == 'k') pc::PushKey('k');
    if (c == 'm') pc::MouseMotion(0, -8);
    return c != '-';
  }
  void Present() override { log += "P"; }
  bool WaitInput(int timeoutMs) override {
    log += timeoutMs == 0 ? "L" : "W";
    return Deliver();
  }
  void Tone(uint16_t hz) override { log += "T" + std::to_string(hz); }
  void Sleep(int ms) override { log += "S" + std::to_string(ms); }
};

class BackendTest : public testing::Test {
 protected:
  void SetUp() override {
    pc::Reset(pc::MachineConfig{});
    pc::SetBackend(&spy);
  }
  void TearDown() override { pc::SetBackend(nullptr); }
  SpyBackend spy;
};

pc::Registers Mouse(uint16_t fn) {
  pc::Registers r;
  r.ax = fn;
  pc::MouseInterrupt(r);
  return r;
}

TEST_F(BackendTest, ReadKeyPresentsThenWaits) {
  spy.planned = "-k";
  EXPECT_EQ(pc::ReadKey(), 'k');
  EXPECT_EQ(spy.log, "PWPW");
}

TEST_F(BackendTest, KeyPressedLooksWithoutBlocking) {
  spy.planned = "-k";
  EXPECT_FALSE(pc::KeyPressed());
  EXPECT_TRUE(pc::KeyPressed());
  EXPECT_TRUE(pc::KeyPressed());  // the buffer holds a key: no look needed
  EXPECT_EQ(spy.log, "LL");
}

TEST_F(BackendTest, MouseReadsTakeInWaitingInput) {
  spy.planned = "m";
  EXPECT_EQ(Mouse(3).dx, 92);
  EXPECT_EQ(spy.log, "L");
}

// A poll of the mouse and then the keyboard, as a key reader does it: input
// that a look took in must not leave the program blocked before it has read
// it.
TEST_F(BackendTest, InputTakenInByALookEndsTheNextWaitAtOnce) {
  spy.planned = "-m";
  Mouse(3);            // L: nothing yet
  pc::KeyPressed();    // L: the move arrives
  pc::WaitForInput();  // P, no wait
  EXPECT_EQ(Mouse(3).dx, 92);
  pc::WaitForInput();  // P W: nothing arrived since
  EXPECT_EQ(spy.log, "LLPLPW");
}

TEST_F(BackendTest, DelayPresentsThenSleeps) {
  pc::Delay(200);
  EXPECT_EQ(spy.log, "PS200");
  EXPECT_EQ(pc::M.clockMs, 200u);
}

TEST_F(BackendTest, SpeakerGoesToTheBackend) {
  pc::Sound(880);
  pc::NoSound();
  EXPECT_EQ(spy.log, "T880T0");
}

}  // namespace
