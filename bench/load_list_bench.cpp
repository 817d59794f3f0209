// Loading an area: a FILES.BBS of 600 or 10,000 lines merged with a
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
// Of each list, this part of its lines names files that are not there.
constexpr int kMissingPart = 30;

std::string FileName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "F%07d.ZIP", n);
  return name;
}

// C:\LOAD\: 10,000 files. The list of C:\LIST600\ and C:\LIST10K\ names
// files spread over the directory, one line in 30 a file that is absent.
std::string ListOf(int lines) {
  std::string list;
  const int missing = lines / kMissingPart;
  const int present = lines - missing;
  for (int i = 0; i < present; ++i)
    list += bench::ListLine(FileName(1 + i * (kDirFiles / present)),
                            "A listed file, number " + std::to_string(i)) +
            "\r\n";
  for (int i = 0; i < missing; ++i)
    list += bench::ListLine("GONE" + std::to_string(i) + ".ZIP", "A file no longer there") + "\r\n";
  return list;
}

const std::string& LoadTree() {
  static const std::string dir = [] {
    const std::string d = bench::FreshDir("LOAD");
    const std::time_t when = 820000000;  // 1995
    for (int n = 1; n <= kDirFiles; ++n) {
      const std::string path = d + "/" + FileName(n);
      bench::WriteBytes(path, "");
      bench::SetMtime(path, when + n * 60);
    }
    bench::WriteBytes(bench::FreshDir("LIST600") + "/files.bbs", ListOf(600));
    bench::WriteBytes(bench::FreshDir("LIST10K") + "/files.bbs", ListOf(10000));
    bench::SyncAll();
    return d;
  }();
  return dir;
}

dos::File ListFile;

void BM_LoadList(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  LoadTree();
  bench::MapDriveC();
  static Board board;
  bench::InMemoryMachine(board);
  AreaList list;
  list.FileDir = "C:\\LOAD\\";
  list.ListDir = lines == 600 ? "C:\\LIST600\\" : "C:\\LIST10K\\";
  const std::string listPath = std::string(list.ListDir.View()) + "files.bbs";
  try {
    for (auto _ : state) {
      if (dos::TextOpenRead(ListFile, listPath) != dos::kOk) {
        state.SkipWithError("files.bbs does not open");
        break;
      }
      LoadList(list, ListFile, board.StartStamp);
      benchmark::DoNotOptimize(list.Count());
    }
  } catch (const ProgramExit& e) {
    state.SkipWithError(("the load ended the program with code " + std::to_string(e.code)).c_str());
    return;
  }
  int missing = 0;
  for (const FileEntry& e : list.Entries) missing += e.Missing;
  // Every file the list does not name comes in after its lines.
  const int present = lines - lines / kMissingPart;
  if (list.Count() != lines + kDirFiles - present || missing != lines / kMissingPart)
    state.SkipWithError("the loaded list is not the one expected");
  state.counters["entries"] = list.Count();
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

BENCHMARK(BM_LoadList)
    ->Arg(600)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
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
