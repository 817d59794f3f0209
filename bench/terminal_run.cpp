// zub on a pseudo-terminal in this process, with a typing thread that writes keys, waits for
// each presented screen, and times each key and the cells it changed.
#include "bench/terminal_run.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "bench/bench_tree.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"
#include "platform/pc/pc.h"
#include "platform/terminal/adapter_choice.h"
#include "platform/terminal/tty.h"

namespace bench {

namespace {

using Cells = std::vector<uint16_t>;

Cells Snapshot() {
  Cells c;
  const int lines = pc::ScreenLines();
  for (int line = 1; line <= lines; ++line)
    for (int col = 1; col <= pc::kColumns; ++col)
      c.push_back(static_cast<uint16_t>(pc::CellChar(col, line) | pc::CellAttr(col, line) << 8));
  return c;
}

int ChangedCells(const Cells& before, const Cells& after) {
  if (before.size() != after.size()) return static_cast<int>(after.size());
  int n = 0;
  for (size_t i = 0; i < after.size(); ++i) n += before[i] != after[i];
  return n;
}

// Each time the program blocks for input its screen has been presented:
// the screen is kept and the typing side told.
struct Waits {
  std::mutex lock;
  int count = 0;
  Cells screen;
  double woke = 0;          // the last blocking wait that brought input ended
  double presentStart = 0;  // the last present before this wait
  double presentEnd = 0;
};
Waits waits;

struct MeasuringBackend : pc::Backend {
  term::TtyBackend inner;
  void Present() override {
    const double start = Now();
    inner.Present();
    Note(start, Now());
  }
  // Paced as the real program paces it: a present within a frame of the
  // last one is left out, and is no present of this wait.
  void PresentPaced() override {
    const uint64_t before = inner.tty->stats.presents;
    const double start = Now();
    inner.PresentPaced();
    if (inner.tty->stats.presents == before) return;
    Note(start, Now());
  }
  static void Note(double start, double end) {
    std::lock_guard<std::mutex> hold(waits.lock);
    waits.presentStart = start;
    waits.presentEnd = end;
  }
  bool WaitInput(int timeoutMs) override {
    if (timeoutMs == 0) return inner.WaitInput(0);
    {
      std::lock_guard<std::mutex> hold(waits.lock);
      waits.screen = Snapshot();
      ++waits.count;
    }
    const bool arrived = inner.WaitInput(timeoutMs);
    if (arrived) {
      std::lock_guard<std::mutex> hold(waits.lock);
      waits.woke = Now();
    }
    return arrived;
  }
  void Tone(uint16_t hz) override { inner.Tone(hz); }
  void Sleep(int ms) override { inner.Sleep(ms); }
};

// The locale the terminal layer expects: the environment's, or C.UTF-8.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

void Typist::ReadFor(int quietMs) {
  for (;;) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, quietMs) <= 0) return;
    char buf[65536];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return;
    received_ += n;
    lastByte_ = Now();
  }
}

bool Typist::AwaitWait(int count, double timeoutS) {
  const double deadline = Now() + timeoutS;
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(waits.lock);
      if (waits.count >= count) return true;
    }
    if (Now() > deadline) return false;
    ReadFor(1);
  }
}

bool Typist::Press(const std::string& bytes) {
  int seen = 0;
  {
    std::lock_guard<std::mutex> hold(waits.lock);
    seen = waits.count;
  }
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return false;
  return AwaitWait(seen + 1, 5);
}

KeyResult Typist::Type(const std::string& kind, const std::string& bytes) {
  KeyResult r{kind};
  int seen = 0;
  Cells before;
  {
    std::lock_guard<std::mutex> hold(waits.lock);
    seen = waits.count;
    before = waits.screen;
  }
  ReadFor(30);  // what is still on its way belongs to the screen before
  const long from = received_;
  const double start = Now();
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return r;
  if (!AwaitWait(seen + 1, 5)) return r;
  ReadFor(30);
  std::lock_guard<std::mutex> hold(waits.lock);
  r.bytes = received_ - from;
  r.cells = ChangedCells(before, waits.screen);
  const double end = std::max(lastByte_, start);
  r.ms = (end - start) * 1000;
  r.decodeMs = (waits.woke - start) * 1000;
  r.programMs = (waits.presentStart - waits.woke) * 1000;
  r.presentMs = (waits.presentEnd - waits.presentStart) * 1000;
  r.deliveryMs = (end - waits.presentEnd) * 1000;
  r.ok = true;
  return r;
}

int Typist::ScreenLines() {
  std::lock_guard<std::mutex> hold(waits.lock);
  return static_cast<int>(waits.screen.size() / pc::kColumns);
}

std::string RunZubOnPty(const std::string& dir, const std::string& ra, int lines,
                        const std::function<void(Typist&, std::string& failure)>& script) {
  MapDriveC();
  dos::PinClock(nullptr);
  UseUtf8Locale();
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(lines);
  ws.ws_col = pc::kColumns;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return "no pty";
  static term::Tty tty;
  if (!term::OpenTty(tty, slave, slave, "xterm-256color")) {
    close(master);
    close(slave);
    return "the terminal layer did not open the pty";
  }
  term::TerminalTraits traits;
  traits.colours = term::TtyHasColours(tty);
  traits.lines = tty.rows;
  traits.mouse = tty.mouse;
  pc::Reset(term::AdapterFor(traits));
  static MeasuringBackend backend;
  backend.inner.tty = &tty;
  pc::SetBackend(&backend);
  {
    std::lock_guard<std::mutex> hold(waits.lock);
    waits.count = 0;
  }
  const auto oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  static char arg0[] = "zub";
  static std::string arg1;
  arg1 = "RA=" + ra;
  static char* argv[] = {arg0, nullptr, nullptr};
  argv[1] = arg1.data();
  dos::SetParams(2, argv);

  std::string failure;
  std::thread typing([master, &script, &failure] {
    Typist t{master};
    if (!t.AwaitWait(1, 10)) {
      failure = "the area chooser never waited for a key";
    } else {
      t.ReadFor(50);
      script(t, failure);
    }
    // Out of the list without saving, then out of zub; more Esc if needed.
    for (int i = 0; i < 6; ++i) {
      if (write(master, "\x1b", 1) != 1) break;
      t.ReadFor(150);
    }
  });
  int code = -1;
  try {
    RunZub();
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  typing.join();
  term::CloseTty(tty);
  pc::SetBackend(nullptr);
  std::filesystem::current_path(oldDir);
  close(master);
  close(slave);
  if (code != 0 && failure.empty()) failure = "zub ended with code " + std::to_string(code);
  return failure;
}

double Median(const std::vector<KeyResult>& results, const std::string& kind, double KeyResult::*part) {
  std::vector<double> v;
  for (const KeyResult& r : results)
    if (r.kind == kind) v.push_back(r.*part);
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace bench
