// The memory undo takes: a list of 65,535 entries loaded from lines as a
// real FILES.BBS holds them, 1,000 description edits on entries all over it
// (each a stay of its own) and a sort by description, every one recorded in
// the visit's history as the list screen records it. Measured in child
// processes: the history's own bytes, and how far the process's peak
// (VmHWM) rose over the edits and the sort with the history against the
// same work without it (the sort's own working memory is in both), beside
// the list itself.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "bench/bench_tree.h"
#include "editor/filelist/edit_history.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/sort_runs.h"

namespace {

constexpr int kEdits = 1000;

// The process's peak resident memory so far, in bytes.
double PeakBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return -1;
}

// A list as LoadList leaves it: each entry with its line of 61 columns.
void LoadList(AreaList& list) {
  bench::Lcg lcg{4242};
  static const char* const kWords[] = {"Archive", "utility", "for", "DOS", "game", "shareware", "update",
                                       "viewer",  "GIF",     "of",  "the", "BBS",  "door",      "v2.1"};
  list.Entries.reserve(kMaxEntries);
  for (int i = 1; i <= kMaxEntries; ++i) {
    char name[13];
    std::snprintf(name, sizeof name, "F%07d.ZIP", i);
    std::string d;
    while (d.size() < 47) d += std::string(d.empty() ? "" : " ") + kWords[lcg.Below(14)];
    d.resize(47);
    list.Append(EntryOfLine(list, bench::ListLine(name, d), DateTime{1995, 6, 1, 12, 0, 0}));
  }
}

struct Figures {
  double historyBytes, peakRise, listBytes;
};

Figures Measure(bool record) {
  AreaList list;
  LoadList(list);
  const double listBytes =
      static_cast<double>(list.Entries.capacity() * sizeof(FileEntry) + list.Lines->Bytes());
  EditHistory history;
  const double before = PeakBytes();
  for (int k = 0; k < kEdits; ++k) {
    const int32_t i = 1 + k * (kMaxEntries / kEdits);
    const FileEntry was = list.At(i);
    list.At(i).Description = "Edited description number " + std::to_string(k);
    if (record) {
      history.Edited(i, was);
      history.EndStay();
    }
  }
  const EntryOrder order = SortedOrder(list, SortMode::Description);
  ApplyOrder(list, order);
  if (record) history.Reordered(order, {});
  return {static_cast<double>(history.Bytes()), PeakBytes() - before, listBytes};
}

// Measure(record) in a fresh process of its own, so that its peak is its
// own; false when that process failed.
bool MeasureApart(bool record, Figures& f) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const Figures measured = Measure(record);
    const bool whole = write(fds[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
    _exit(whole ? 0 : 1);
  }
  close(fds[1]);
  const bool got = read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_UndoHistoryMemory(benchmark::State& state) {
  Figures with{}, without{};
  for (auto _ : state) {
    if (!MeasureApart(true, with) || !MeasureApart(false, without)) {
      state.SkipWithError("the measuring process failed");
      return;
    }
  }
  state.counters["history_bytes"] = with.historyBytes;
  state.counters["peak_rise_bytes"] = with.peakRise - without.peakRise;
  state.counters["list_bytes"] = with.listBytes;
}

BENCHMARK(BM_UndoHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
