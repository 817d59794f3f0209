// Saving a long list: CommitChanges of a 10,000-line FILES.BBS (in capitals
// on disk), loaded from disk, 100 of its lines edited, nothing stamped, moved or purged, against
// writing the same bytes with plain calls, fsynced and renamed into place.
// Measured in turns; the list is written anew before each save.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_tree.h"
#include "bench/in_turns.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"

namespace {

constexpr int kLines = 10000;
constexpr int kEditEvery = 100;

// Files with continuation lines, as real lists have them: every fourth line
// a file, the three after it its description's further lines.
std::string TheList() {
  std::string list;
  for (int i = 0; i < kLines; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%07d.ZIP", i);
    list += i % 4 == 0
                ? bench::ListLine(name, "The first line of the description of file " + std::to_string(i))
                : std::string(31, ' ') + "| a further line of it, number " + std::to_string(i);
    list += "\r\n";
  }
  return list;
}

std::string ZubSave(double& seconds) {
  static const std::string list = TheList();
  // The directory is made once: both ways create their file in one that
  // exists.
  static const std::string dir = bench::FreshDir("SAVE");
  bench::WriteBytes(dir + "/FILES.BBS", list);
  bench::SyncAll();
  bench::MapDriveC();
  bench::InMemoryMachine();
  if (std::string error = bench::OpenAreaAsVisited("C:\\SAVE\\"); !error.empty()) return error;
  AreaList& area = bench::TheList();
  try {
    for (int i = 1; i <= area.Count(); i += kEditEvery) area.At(i).Description = "An edited description";
    const double start = bench::Now();
    bench::CommitOpenArea();
    seconds = bench::Now() - start;
  } catch (const ProgramExit& e) {
    return "the save ended the program with code " + std::to_string(e.code);
  }
  const std::string saved = bench::ReadBytes(dir + "/FILES.BBS");
  return saved.size() > list.size() / 2 && saved != list ? "" : "the list was not saved as edited";
}

// The bytes zub wrote, written beside the list, fsynced and renamed over it.
std::string PlainSave(double& seconds) {
  const std::string dir = bench::ScratchRoot() + "/SAVE";
  const std::string bytes = bench::ReadBytes(dir + "/FILES.BBS");
  if (bytes.empty()) return "no saved list to write again";
  bench::SyncAll();
  const double start = bench::Now();
  const bool whole = bench::ReplaceDurably(dir + "/FILES.BBS", bytes);
  seconds = bench::Now() - start;
  return whole ? "" : "the write was short";
}

void BM_SaveList(benchmark::State& state) {
  bench::RunInTurns(state, {{"zub", ZubSave}, {"plain", PlainSave}}, 15);
}

}  // namespace

BENCHMARK(BM_SaveList)->Iterations(1)->Unit(benchmark::kMillisecond);
