// Loading an area at its limits: a 600-line FILES.BBS merged with a
// directory of 10,000 files, against the bare scan of the same directory
// (readdir and stat of every entry, as ls -l does).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "bench/bench_tree.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/load_list.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr int kDirFiles = 10000;
constexpr int kListLines = 600;
constexpr int kListedMissing = 20;  // lines naming files that are not there

std::string FileName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "F%07d.ZIP", n);
  return name;
}

// C:\LOAD\: 10,000 files; its files.bbs names 580 of them, spread over the
// directory, and 20 that are absent.
const std::string& LoadTree() {
  static const std::string dir = [] {
    const std::string d = bench::FreshDir("LOAD");
    const std::time_t when = 820000000;  // 1995
    for (int n = 1; n <= kDirFiles; ++n) {
      const std::string path = d + "/" + FileName(n);
      bench::WriteBytes(path, "");
      bench::SetMtime(path, when + n * 60);
    }
    std::string list;
    const int present = kListLines - kListedMissing;
    for (int i = 0; i < present; ++i)
      list += bench::ListLine(FileName(1 + i * (kDirFiles / present)),
                              "A listed file, number " + std::to_string(i)) +
              "\r\n";
    for (int i = 0; i < kListedMissing; ++i)
      list += bench::ListLine("GONE" + std::to_string(i) + ".ZIP", "A file no longer there") + "\r\n";
    bench::WriteBytes(d + "/files.bbs", list);
    bench::SyncAll();
    return d;
  }();
  return dir;
}

dos::File ListFile;

void BM_LoadList(benchmark::State& state) {
  LoadTree();
  bench::MapDriveC();
  bench::InMemoryMachine();
  CurrentFileDir = "C:\\LOAD\\";
  CurrentListDir = "C:\\LOAD\\";
  try {
    for (auto _ : state) {
      if (dos::TextOpenRead(ListFile, "C:\\LOAD\\files.bbs") != dos::kOk) {
        state.SkipWithError("files.bbs does not open");
        break;
      }
      LoadList(ListFile);
      benchmark::DoNotOptimize(FileList.Count);
    }
  } catch (const ProgramExit& e) {
    state.SkipWithError(("the load ended the program with code " + std::to_string(e.code)).c_str());
    return;
  }
  int missing = 0;
  for (int i = 1; i <= FileList.Count; ++i) missing += FileList.Slot[i].Missing;
  if (FileList.Count != kListLines || missing != kListedMissing)
    state.SkipWithError("the loaded list is not the one expected");
  state.counters["entries"] = FileList.Count;
}

void BM_LoadListReference(benchmark::State& state) {
  const std::string& dir = LoadTree();
  int seen = 0;
  for (auto _ : state) {
    seen = 0;
    DIR* d = opendir(dir.c_str());
    while (const dirent* e = readdir(d)) {
      const std::string path = dir + "/" + e->d_name;
      struct stat st;
      if (stat(path.c_str(), &st) == 0) ++seen;
    }
    closedir(d);
    benchmark::DoNotOptimize(seen);
  }
  state.counters["entries"] = seen;
}

}  // namespace

BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadListReference)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

namespace {

// The part of the load that is the directory search: FindFirst and FindNext
// over the same 10,000 files.
void BM_DirectorySearch(benchmark::State& state) {
  LoadTree();
  bench::MapDriveC();
  int seen = 0;
  for (auto _ : state) {
    seen = 0;
    dos::SearchRec rec;
    for (uint16_t s = dos::FindFirst("C:\\LOAD\\*.*", dos::kDirectory, rec); s == dos::kOk;
         s = dos::FindNext(rec))
      ++seen;
    dos::FindClose(rec);
    benchmark::DoNotOptimize(seen);
  }
  state.counters["entries"] = seen;
}

}  // namespace

BENCHMARK(BM_DirectorySearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
