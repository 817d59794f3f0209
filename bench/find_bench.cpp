// Finding in a list of 65,535 entries: zub's whole program on a
// pseudo-terminal of 80 x 50, as in the terminal figures. Key to screen of
// the Enter that ends a Ctrl-F whose only match is the last entry, and of
// Ctrl-End, each a change from the first page to the list's last, against
// the same change to the last page made by PgDn (from the page before it).
// The keys that bring the cursor to where each starts are not timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_tree.h"
#include "bench/terminal_run.h"
#include "editor/filelist/file_list.h"

namespace {

using bench::KeyResult;

constexpr int kLines = 50;
constexpr const char* kOnlyAtTheEnd = "quetzal";

// C:\FBBS\FILES.RA with one area whose list, in C:\FLIST\, names 65,535
// files of varied names and descriptions (none of them on disk, the list
// apart from the files, so that the list is the whole area); only the last
// entry's description holds "Quetzal".
const std::string& FindTree() {
  static const std::string bbs = [] {
    bench::FreshDir("FFILES");
    const std::string lists = bench::FreshDir("FLIST");
    const std::string sys = bench::FreshDir("FBBS");
    static const char* const kWords[] = {"Archive", "utility", "for", "DOS", "game", "shareware", "update",
                                         "viewer",  "GIF",     "of",  "the", "BBS",  "door",      "v2.1"};
    static const char* const kExtensions[] = {".ZIP", ".ARJ", ".LZH", ".GIF", ".TXT", ".EXE"};
    bench::Lcg lcg{7};
    std::string list;
    for (int i = 1; i <= kMaxEntries; ++i) {
      std::string name;
      for (int k = 0, n = 2 + static_cast<int>(lcg.Below(2)); k < n; ++k)
        name += static_cast<char>('A' + lcg.Below(26));
      name += std::to_string(i) + kExtensions[lcg.Below(6)];
      std::string description;
      for (int w = 0, n = 3 + static_cast<int>(lcg.Below(5)); w < n; ++w)
        description += std::string(w ? " " : "") + kWords[lcg.Below(14)];
      if (i == kMaxEntries) description = "The one Quetzal of the list";
      list += bench::ListLine(name, description) + "\r\n";
    }
    bench::WriteBytes(lists + "/FILES.BBS", list);
    bench::WriteBytes(sys + "/FILES.RA",
                      bench::FilesRa({bench::AreaRecord("Long area", "C:\\FFILES", "C:\\FLIST")}));
    return sys;
  }();
  return bbs;
}

void BM_TerminalFind(benchmark::State& state) {
  const std::string sys = FindTree();
  std::vector<KeyResult> results;
  std::string failure;
  for (auto _ : state) {
    failure = bench::RunZubOnPty(sys, "C:\\FBBS", kLines, [&results](bench::Typist& t, std::string& failed) {
      const auto take = [&](const KeyResult& r) {
        if (!r.ok && failed.empty()) failed = "no screen after " + r.kind;
        results.push_back(r);
      };
      const auto untimed = [&](const std::string& bytes) {
        const KeyResult r = t.Type("untimed", bytes);
        if (!r.ok && failed.empty()) failed = "no screen after a key of the script";
      };
      untimed("\r");
      for (int round = 0; round < 7 && failed.empty(); ++round) {
        // PgDn from the page before the last to the last.
        untimed("\x1b[1;5F");  // Ctrl-End
        untimed("\x1b[5~");    // PgUp
        take(t.Type("page", "\x1b[6~"));
        untimed("\x1b[1;5H");  // Ctrl-Home
        untimed("\x06");       // Ctrl-F
        for (const char* c = kOnlyAtTheEnd; *c != 0 && failed.empty(); ++c) untimed(std::string(1, *c));
        take(t.Type("find", "\r"));
        untimed("\x1b[1;5H");
        take(t.Type("last", "\x1b[1;5F"));  // Ctrl-End
        untimed("\x1b[1;5H");
      }
    });
    if (!failure.empty()) break;
  }
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  for (const char* kind : {"page", "find", "last"}) {
    const std::string k(kind);
    state.counters[k + "_ms"] = bench::Median(results, kind, &KeyResult::ms);
    state.counters[k + "_program_ms"] = bench::Median(results, kind, &KeyResult::programMs);
  }
}

}  // namespace

BENCHMARK(BM_TerminalFind)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
