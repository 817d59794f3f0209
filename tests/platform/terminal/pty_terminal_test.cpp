// The terminal layer on a pseudo-terminal inside the test: what it writes
// (counted byte by byte) and what it makes of the bytes typed into it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <mutex>
#include <string>
#include <thread>

#include "platform/pc/pc.h"
#include "platform/terminal/tty.h"

namespace {

class PtyTerminal : public testing::Test {
 protected:
  void Open(const char* termName, int cols = 80, int lines = 25, const char* locale = "C.UTF-8") {
    std::setlocale(LC_CTYPE, locale);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(lines);
    ws.ws_col = static_cast<unsigned short>(cols);
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    reader_ = std::thread([this] { ReadMaster(); });
    ASSERT_TRUE(term::OpenTty(tty_, slave_, slave_, termName));
    pc::MachineConfig config;
    config.adapter = pc::Adapter::Cga;
    pc::Reset(config);
    backend_.tty = &tty_;
    pc::SetBackend(&backend_);
    Sync();
  }

  void TearDown() override {
    pc::SetBackend(nullptr);
    term::CloseTty(tty_);
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    std::setlocale(LC_CTYPE, "C");
  }

  void ReadMaster() {
    char buf[8192];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      output_.append(buf, static_cast<size_t>(n));
    }
  }

  // What the terminal layer wrote since the last call: a marker written
  // after it tells when all of it has come through.
  std::string Sync() {
    const std::string marker = "<sync " + std::to_string(++syncs_) + ">";
    EXPECT_EQ(write(slave_, marker.data(), marker.size()), static_cast<ssize_t>(marker.size()));
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t at = output_.find(marker, taken_);
        if (at != std::string::npos) {
          std::string bytes = output_.substr(taken_, at - taken_);
          taken_ = at + marker.size();
          return bytes;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the terminal output did not come through";
    return "";
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  static void Put(int col, int line, uint8_t ch, uint8_t attr) {
    pc::Poke(pc::kColourSegment, static_cast<uint16_t>((line - 1) * 160 + (col - 1) * 2), ch);
    pc::Poke(pc::kColourSegment, static_cast<uint16_t>((line - 1) * 160 + (col - 1) * 2 + 1), attr);
  }
  static void Recolour(int line, uint8_t attr) {
    for (int col = 1; col <= 80; ++col)
      pc::Poke(pc::kColourSegment, static_cast<uint16_t>((line - 1) * 160 + (col - 1) * 2 + 1), attr);
  }

  // A list of 20 rows with a highlight bar on row `bar`.
  static void DrawList(int bar) {
    for (int line = 3; line <= 22; ++line)
      for (int col = 1; col <= 80; ++col)
        Put(col, line, static_cast<uint8_t>('A' + (line + col) % 26), line == bar ? 0x70 : 0x1E);
  }

  int master_ = -1, slave_ = -1;
  term::Tty tty_;
  term::TtyBackend backend_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
  size_t taken_ = 0;
  int syncs_ = 0;
};

TEST_F(PtyTerminal, MovingAHighlightBarSendsOnlyTheChangedCells) {
  Open("xterm-256color");
  DrawList(5);
  pc::Present();
  const std::string first = Sync();
  const uint64_t cellsBefore = tty_.stats.cellsSent;

  Recolour(5, 0x1E);
  Recolour(6, 0x70);
  pc::Present();
  const std::string move = Sync();
  EXPECT_EQ(tty_.stats.cellsSent - cellsBefore, 160u);
  // Two rows of 80 characters and their colours, nothing more.
  EXPECT_LT(move.size(), 400u) << move.size();
  EXPECT_GT(first.size(), 1600u + move.size());

  pc::Present();  // nothing changed: nothing is sent
  EXPECT_EQ(Sync(), "");
}

TEST_F(PtyTerminal, FullRepaintAfterAResize) {
  Open("xterm-256color");
  DrawList(5);
  pc::Present();
  Sync();
  const uint64_t cellsBefore = tty_.stats.cellsSent;
  term::resizePending = 1;
  pc::Present();
  EXPECT_GT(Sync().size(), 1600u);
  EXPECT_EQ(tty_.stats.cellsSent - cellsBefore, 25u * 80u);
}

TEST_F(PtyTerminal, CursorShapesWhereTheTerminalHasThem) {
  Open("xterm-256color");
  pc::Registers r;
  r.ax = 0x0100;
  r.cx = 0x0407;  // the half block
  pc::VideoInterrupt(r);
  pc::Present();
  EXPECT_NE(Sync().find("\x1b[1 q"), std::string::npos);
  r.cx = 0x0607;  // the normal underline
  pc::VideoInterrupt(r);
  pc::Present();
  EXPECT_NE(Sync().find("\x1b[3 q"), std::string::npos);
  r.cx = 0x0E00;  // hidden
  pc::VideoInterrupt(r);
  pc::Present();
  EXPECT_NE(Sync().find("\x1b[?25l"), std::string::npos);
}

TEST_F(PtyTerminal, NoCursorShapesOnTheLinuxConsole) {
  Open("linux");
  pc::Registers r;
  r.ax = 0x0100;
  r.cx = 0x0407;
  pc::VideoInterrupt(r);
  pc::Present();
  const std::string out = Sync();
  EXPECT_EQ(out.find(" q"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?8c"), std::string::npos);  // the console's own block cursor
}

TEST_F(PtyTerminal, ToneRingsTheBellOncePerStart) {
  Open("xterm-256color");
  pc::Sound(880);
  pc::Sound(440);
  pc::NoSound();
  pc::Sound(880);
  pc::NoSound();
  const std::string out = Sync();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 2);
}

TEST_F(PtyTerminal, KeysTypedArriveInTheKeyboardBuffer) {
  Open("xterm-256color");
  Type("a\x1b[A\x1bOP\x03");
  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_EQ(pc::ReadKey(), 0);
  EXPECT_EQ(pc::ReadKey(), 72);
  EXPECT_EQ(pc::ReadKey(), 0);
  EXPECT_EQ(pc::ReadKey(), 59);
  EXPECT_EQ(pc::ReadKey(), 3);
  EXPECT_FALSE(pc::KeyPressed());
}

// A lone Esc is the Esc key once the pause for a sequence is over: the wait
// ends by itself.
TEST_F(PtyTerminal, LoneEscAfterThePause) {
  Open("xterm-256color");
  Type("\x1b");
  EXPECT_EQ(pc::ReadKey(), 27);
  Type("\x1b[");  // the start of a sequence, or Alt-[ when nothing follows
  EXPECT_TRUE(term::WaitTtyInput(tty_, -1));
  EXPECT_EQ(pc::ReadKey(), 0);
  EXPECT_EQ(pc::ReadKey(), 26);
  EXPECT_FALSE(pc::KeyPressed());
}

// The buttons as the mouse driver reports them (function 3), which first
// looks for terminal input.
uint16_t ButtonsRead() {
  pc::Registers r;
  r.ax = 3;
  pc::MouseInterrupt(r);
  return r.bx;
}

// The terminal's clock is the test's, so that time passes when the test
// says, however slow the machine.
class PtyStillClock : public PtyTerminal {
 protected:
  void OpenWithStillClock() {
    Open("xterm-256color");
    tty_.clock = [this] { return now_; };
  }
  void Advance(int ms) {
    const long ns = now_.tv_nsec + static_cast<long>(ms) * 1000000L;
    now_.tv_sec += ns / 1000000000L;
    now_.tv_nsec = ns % 1000000000L;
  }
  timespec now_{1000, 0};
};

// A press whose release never comes (dropped by the terminal, or the
// pointer left the window) holds the button only until a key comes, or
// until no report has come for a second.
TEST_F(PtyStillClock, AKeyEndsAHeldButton) {
  OpenWithStillClock();
  Type("\x1b[<0;10;10M");
  EXPECT_TRUE(term::WaitTtyInput(tty_, -1));
  EXPECT_EQ(ButtonsRead(), 1);
  EXPECT_EQ(ButtonsRead(), 1);
  Type("q");
  EXPECT_TRUE(term::WaitTtyInput(tty_, -1));  // the key came; no time has passed
  EXPECT_EQ(ButtonsRead(), 0);
  EXPECT_EQ(pc::ReadKey(), 'q');
}

TEST_F(PtyStillClock, AHeldButtonWithoutReportsEndsAfterASecond) {
  OpenWithStillClock();
  Type("\x1b[<2;10;10M");
  EXPECT_TRUE(term::WaitTtyInput(tty_, -1));
  EXPECT_EQ(ButtonsRead(), 2);
  Advance(900);
  Type("\x1b[<34;11;10M");  // a drag: the button is still down
  EXPECT_TRUE(term::WaitTtyInput(tty_, -1));
  Advance(999);
  EXPECT_EQ(ButtonsRead(), 2);  // the drag came 999 ms ago
  Advance(1);
  EXPECT_EQ(ButtonsRead(), 0);
  EXPECT_FALSE(pc::KeyPressed());
}

// A text that changes many times during long work reaches the terminal at
// most once per frame; what a paced present held back shows with the next
// one a frame later, or with any present that is not paced.
TEST_F(PtyStillClock, PacedPresentsAtMostOncePerFrame) {
  OpenWithStillClock();
  pc::PresentPaced();
  Sync();
  const uint64_t presents = tty_.stats.presents;
  Put(1, 2, 'A', 0x1E);
  pc::PresentPaced();
  Advance(term::kFrameMs - 1);
  Put(1, 2, 'B', 0x1E);
  pc::PresentPaced();
  EXPECT_EQ(tty_.stats.presents, presents);
  EXPECT_EQ(Sync().find('B'), std::string::npos);
  Advance(1);
  Put(1, 2, 'C', 0x1E);
  pc::PresentPaced();
  EXPECT_EQ(tty_.stats.presents, presents + 1);
  EXPECT_NE(Sync().find('C'), std::string::npos);
  Put(1, 2, 'D', 0x1E);
  pc::PresentPaced();
  EXPECT_EQ(Sync().find('D'), std::string::npos);
  pc::Present();
  EXPECT_NE(Sync().find('D'), std::string::npos);
}

TEST_F(PtyTerminal, OnlyEscAndCtrlCWhileTheTerminalIsTooSmall) {
  Open("xterm-256color");
  winsize ws{};
  ws.ws_row = 20;
  ws.ws_col = 70;
  ioctl(master_, TIOCSWINSZ, &ws);
  term::resizePending = 1;
  pc::Present();
  // The machine follows the terminal as far as 80 x 24.
  EXPECT_NE(Sync().find("Terminal too small: 80 columns x 24 lines needed"), std::string::npos);
  EXPECT_TRUE(tty_.notice);
  Type("q\x1b[B");
  EXPECT_FALSE(term::WaitTtyInput(tty_, 100));
  EXPECT_FALSE(pc::KeyPressed());
  // The way out is taken: Esc, and Ctrl-C as Esc.
  Type("\x03");
  EXPECT_EQ(pc::ReadKey(), 27);
  Type("\x1b");
  EXPECT_EQ(pc::ReadKey(), 27);
  EXPECT_FALSE(pc::KeyPressed());
  ws.ws_row = 25;
  ws.ws_col = 80;
  ioctl(master_, TIOCSWINSZ, &ws);
  term::resizePending = 1;
  pc::Present();
  EXPECT_FALSE(tty_.notice);
  Type("w");
  EXPECT_EQ(pc::ReadKey(), 'w');
}

// Outside UTF-8 (here the bare C locale, ASCII only): line drawing by the
// terminal's alternate character set, other glyphs by ASCII stand-ins, and
// still no control byte of the screen reaches the terminal.
TEST_F(PtyTerminal, OutsideUtf8StandInsAndLineDrawing) {
  Open("xterm-256color", 80, 25, "C");
  ASSERT_FALSE(tty_.utf8);
  const uint8_t cells[] = {0xC4, 0xC4, 0x82, 0x01, 0x1B, 0x07, 0xE1};
  for (int i = 0; i < 7; ++i) Put(i + 1, 1, cells[i], 0x07);
  pc::Present();
  const std::string out = Sync();
  const size_t drawn = out.find("qq\x1b(B");  // the horizontal line ...
  ASSERT_NE(drawn, std::string::npos) << testing::PrintToString(out);
  EXPECT_NE(out.rfind("\x1b(0", drawn), std::string::npos);  // ... in the line-drawing set
  EXPECT_NE(out.find("eO<", drawn), std::string::npos);      // é, ☺ and ← stand in
  EXPECT_NE(out.find('~', drawn), std::string::npos);        // • as the terminal's bullet
  EXPECT_NE(out.find('B', drawn), std::string::npos);        // ß
  EXPECT_EQ(out.find('\a'), std::string::npos);
  for (unsigned char c : out) EXPECT_LT(c, 0x80);
}

TEST_F(PtyTerminal, CloseTurnsTheMouseOffAndIsIdempotent) {
  Open("xterm-256color");
  EXPECT_TRUE(tty_.mouse);
  term::CloseTty(tty_);
  const std::string out = Sync();
  EXPECT_NE(out.find("\x1b[?1003l"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?1000l"), std::string::npos);
  EXPECT_NE(out.find("\x1b[0 q"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);  // back from the alternate screen
  term::CloseTty(tty_);
  EXPECT_EQ(Sync(), "");
}

// A bracketed paste reaches the machine between its marks as characters
// only: a line break or Tab as one blank, control characters and keys left
// out. The paste mode is switched on at the start and off at the end.
TEST_F(PtyTerminal, APasteArrivesAsCharactersBetweenItsMarks) {
  Open("xterm-256color");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_NE(output_.find("\x1b[?2004h"), std::string::npos);  // written by the open
  }
  Type("\x1b[200~ab\r\ncd\x03\tz\x1b[A\n\x1b[201~q");
  const std::vector<int> want{0, pc::kPasteBeginScan, 'a', 'b', ' ', 'c', 'd', ' ', 'z', ' ',
                              0, pc::kPasteEndScan,   'q'};
  std::vector<int> got;
  while (got.size() < want.size()) got.push_back(pc::ReadKey());
  EXPECT_EQ(got, want);
  EXPECT_FALSE(pc::KeyPressed());
  term::CloseTty(tty_);
  EXPECT_NE(Sync().find("\x1b[?2004l"), std::string::npos);
}

// A burst longer than the keyboard buffer holds waits in the terminal for
// room: every key arrives, in order.
TEST_F(PtyTerminal, ABurstLongerThanTheKeyboardBufferLosesNothing) {
  Open("xterm-256color");
  std::string burst;
  for (int i = 0; i < 3000; ++i) burst += static_cast<char>('a' + i % 26);
  std::thread typing([&] { Type(burst); });
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.size() < burst.size() && std::chrono::steady_clock::now() < deadline) {
    term::WaitTtyInput(tty_, 100);
    while (pc::KeyPressed()) got += static_cast<char>(pc::ReadKey());
  }
  typing.join();
  EXPECT_EQ(got, burst);
  EXPECT_LE(pc::M.keyCount, 255);
}

}  // namespace
