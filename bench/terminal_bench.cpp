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

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_tree.h"
#include "bench/terminal_run.h"
#include "platform/pc/pc.h"

namespace {

using bench::KeyResult;
using bench::Median;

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

void BM_TerminalOutput(benchmark::State& state) {
  const std::string sys = TermTree();
  std::vector<KeyResult> results;
  std::string failure;
  for (auto _ : state) {
    failure = bench::RunZubOnPty(sys, "C:\\TBBS", kLines, [&results](bench::Typist& t, std::string& failed) {
      const auto take = [&](const KeyResult& r) {
        if (!r.ok && failed.empty()) failed = "no screen after " + r.kind;
        results.push_back(r);
      };
      take(t.Type("full", "\r"));
      if (t.ScreenLines() != kLines) failed = "not a 50-line screen";
      for (int i = 0; i < 20 && failed.empty(); ++i) take(t.Type("move", "\x1b[B"));
      for (int i = 0; i < 10 && failed.empty(); ++i) take(t.Type("page", "\x1b[6~"));
    });
    if (!failure.empty()) break;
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
    return Median(results, kind, part);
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
