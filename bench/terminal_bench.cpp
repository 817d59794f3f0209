// The terminal: zub's whole program in this process on a pseudo-terminal of
// 80 x 50 cells (the big screen), the terminal layer presenting it. Keys are
// typed on the terminal's far side by a second thread, which reads and
// counts what the presenter sends back. For a cursor move (Down), a page
// change (PgDn) and a full repaint (Enter from the area chooser into a list
// of 600 entries): the bytes sent against the cells that changed in video
// memory, the least any renderer must send. For every key: the time from its
// bytes reaching the terminal to the last byte of its screen coming back
// (the 50 ms that tell a lone Esc from a sequence are not measured: no Esc
// is timed).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_tree.h"
#include "common/settings.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"
#include "platform/pc/pc.h"
#include "platform/terminal/adapter_choice.h"
#include "platform/terminal/tty.h"

namespace {

constexpr int kLines = 50;
constexpr int kListEntries = 600;

// C:\TBBS\FILES.RA with one area, C:\TAREA\: 600 files of varied names
// and descriptions, all listed, so a new page has little in common with the
// last.
const std::string& TermTree() {
  static const std::string bbs = [] {
    const std::string root = bench::ScratchRoot();
    const std::string area = bench::FreshDir("TAREA");
    const std::string sys = bench::FreshDir("TBBS");
    static const char* const kWords[] = {"Archive", "utility", "for", "DOS", "game", "shareware", "update",
                                         "viewer",  "GIF",     "of",  "the", "BBS",  "door",      "v2.1"};
    static const char* const kExtensions[] = {".ZIP", ".ARJ", ".LZH", ".GIF", ".TXT", ".EXE"};
    bench::Lcg lcg{99};
    std::string list;
    for (int i = 1; i <= kListEntries; ++i) {
      // 2 to 5 letters and the entry's number: 8 characters at most.
      std::string name;
      for (int k = 0, n = 2 + static_cast<int>(lcg.Below(4)); k < n; ++k)
        name += static_cast<char>('A' + lcg.Below(26));
      name += std::to_string(i) + kExtensions[lcg.Below(6)];
      std::string description;
      for (int w = 0, n = 2 + static_cast<int>(lcg.Below(6)); w < n; ++w)
        description += std::string(w ? " " : "") + kWords[lcg.Below(14)];
      bench::WriteBytes(area + "/" + name, "archive");
      list += bench::ListLine(name, description) + "\r\n";
    }
    bench::WriteBytes(area + "/FILES.BBS", list);
    bench::WriteBytes(sys + "/FILES.RA", bench::FilesRa({bench::AreaRecord("Terminal area", "C:\\TAREA")}));
    return sys;
  }();
  return bbs;
}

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
    const double start = bench::Now();
    inner.Present();
    const double end = bench::Now();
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
      waits.woke = bench::Now();
    }
    return arrived;
  }
  void Tone(uint16_t hz) override { inner.Tone(hz); }
  void Sleep(int ms) override { inner.Sleep(ms); }
};

struct KeyResult {
  std::string kind;
  long bytes = 0;
  int cells = 0;
  double ms = 0;  // key written to last byte read
  // Its parts: the key read and decoded, the program's work, the present,
  // and the bytes on their way to this side.
  double decodeMs = 0, programMs = 0, presentMs = 0, deliveryMs = 0;
  bool ok = false;
};

// The typing side: reads what the terminal gets, writes keys.
struct Typist {
  int master = -1;
  long received = 0;
  double lastByte = 0;

  void ReadFor(int quietMs) {
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, quietMs) <= 0) return;
      char buf[65536];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return;
      received += n;
      lastByte = bench::Now();
    }
  }
  // Waits until the program has waited `count` times, reading all along.
  bool AwaitWait(int count, double timeoutS) {
    const double deadline = bench::Now() + timeoutS;
    for (;;) {
      {
        std::lock_guard<std::mutex> hold(waits.lock);
        if (waits.count >= count) return true;
      }
      if (bench::Now() > deadline) return false;
      ReadFor(1);
    }
  }
  KeyResult Type(const std::string& kind, const std::string& bytes) {
    KeyResult r{kind};
    int seen = 0;
    Cells before;
    {
      std::lock_guard<std::mutex> hold(waits.lock);
      seen = waits.count;
      before = waits.screen;
    }
    ReadFor(30);  // what is still on its way belongs to the screen before
    const long from = received;
    const double start = bench::Now();
    if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return r;
    if (!AwaitWait(seen + 1, 5)) return r;
    ReadFor(30);
    std::lock_guard<std::mutex> hold(waits.lock);
    r.bytes = received - from;
    r.cells = ChangedCells(before, waits.screen);
    const double end = std::max(lastByte, start);
    r.ms = (end - start) * 1000;
    r.decodeMs = (waits.woke - start) * 1000;
    r.programMs = (waits.presentStart - waits.woke) * 1000;
    r.presentMs = (waits.presentEnd - waits.presentStart) * 1000;
    r.deliveryMs = (end - waits.presentEnd) * 1000;
    r.ok = true;
    return r;
  }
};

// The locale the terminal layer expects: the environment's, or C.UTF-8.
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void BM_TerminalOutput(benchmark::State& state) {
  const std::string sys = TermTree();
  bench::MapDriveC();
  dos::PinClock(nullptr);
  UseUtf8Locale();
  std::vector<KeyResult> results;
  std::string failure;
  for (auto _ : state) {
    winsize ws{};
    ws.ws_row = kLines;
    ws.ws_col = pc::kColumns;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
      failure = "no pty";
      break;
    }
    static term::Tty tty;
    if (!term::OpenTty(tty, slave, slave, "xterm-256color")) {
      failure = "the terminal layer did not open the pty";
      close(master);
      close(slave);
      break;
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
    std::filesystem::current_path(sys);
    static char arg0[] = "zub", arg1[] = "RA=C:\\TBBS";
    static char* argv[] = {arg0, arg1, nullptr};
    dos::SetParams(2, argv);

    std::thread typing([master, &results, &failure] {
      Typist t{master};
      if (!t.AwaitWait(1, 10)) {
        failure = "the area chooser never waited for a key";
      } else {
        t.ReadFor(50);
        const auto take = [&](const KeyResult& r) {
          if (!r.ok && failure.empty()) failure = "no screen after " + r.kind;
          results.push_back(r);
        };
        take(t.Type("full", "\r"));
        {
          std::lock_guard<std::mutex> hold(waits.lock);
          if (waits.screen.size() != static_cast<size_t>(kLines * pc::kColumns))
            failure = "not a 50-line screen";
        }
        for (int i = 0; i < 20 && failure.empty(); ++i) take(t.Type("move", "\x1b[B"));
        for (int i = 0; i < 10 && failure.empty(); ++i) take(t.Type("page", "\x1b[6~"));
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
  }
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  long allBytes = 0, allCells = 0;
  std::vector<double> ms;
  for (const char* kind : {"move", "page", "full"}) {
    long bytes = 0, cells = 0, n = 0;
    for (const KeyResult& r : results)
      if (r.kind == kind) {
        bytes += r.bytes;
        cells += r.cells;
        ++n;
      }
    state.counters[std::string(kind) + "_bytes"] = static_cast<double>(bytes) / static_cast<double>(n);
    state.counters[std::string(kind) + "_cells"] = static_cast<double>(cells) / static_cast<double>(n);
    allBytes += bytes / n;
    allCells += cells / n;
  }
  state.counters["all_bytes"] = static_cast<double>(allBytes);
  state.counters["all_cells"] = static_cast<double>(allCells);
  // Time to screen, median of each kind, and the worst of the list's own
  // keys (the Enter that loads the area is one key).
  const auto median = [&results](const char* kind, double KeyResult::*part) {
    std::vector<double> v;
    for (const KeyResult& r : results)
      if (r.kind == kind) v.push_back(r.*part);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (const char* kind : {"move", "page", "full"}) {
    const std::string k(kind);
    state.counters[k + "_ms"] = median(kind, &KeyResult::ms);
    state.counters[k + "_decode_ms"] = median(kind, &KeyResult::decodeMs);
    state.counters[k + "_program_ms"] = median(kind, &KeyResult::programMs);
    state.counters[k + "_present_ms"] = median(kind, &KeyResult::presentMs);
    state.counters[k + "_delivery_ms"] = median(kind, &KeyResult::deliveryMs);
  }
  for (const KeyResult& r : results)
    if (r.kind != "full") ms.push_back(r.ms);
  state.counters["key_max_ms"] = *std::max_element(ms.begin(), ms.end());
}

}  // namespace

BENCHMARK(BM_TerminalOutput)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
