// F1 on the 65,000 entries of C:\LOWER\ (files of lower-case names, the list
// FILES.BBS in capitals), loaded from disk before each save: with 1,000
// files stamped, against 1,000 utimensat of the same files (a save of
// stamps alone leaves the list as it is); and with one description edited, against the
// write, fsync and rename of the same bytes and an fsync of the directory.
// Each in turns with its reference; only the save itself is timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"

namespace {

constexpr int kStamps = 1000;
constexpr int kStampEvery = bench::kLowerFiles / kStamps;
constexpr int kEditedLine = bench::kLowerFiles / 2;
const std::time_t kOldTime = 820000000;  // 1995

bool Stamped(int n) { return n % kStampEvery == 0; }
std::string FilePath(int n) { return bench::Lower().dir + "/" + bench::DiskName('F', n); }

// The list as made, on disk and loaded as a visit loads it; an error text
// when it does not load.
std::string Load() {
  const bench::LowerArea& area = bench::Lower();
  bench::WriteBytes(area.dir + "/FILES.BBS", area.list);
  bench::SyncAll();
  bench::MapDriveC();
  bench::InMemoryMachine();
  if (std::string error = bench::OpenAreaAsVisited("C:\\LOWER\\"); !error.empty()) return error;
  // The list names every file; FILES.BBS itself is no file of the area.
  return bench::TheList().Count() == bench::kLowerFiles ? "" : "the list did not load whole";
}

std::string TimedCommit(double& seconds) {
  const double start = bench::Now();
  try {
    bench::CommitOpenArea();
  } catch (const ProgramExit& e) {
    return "the save ended the program with code " + std::to_string(e.code);
  }
  seconds = bench::Now() - start;
  return "";
}

bool ReplaceList(const std::string& bytes) {
  return bench::ReplaceDurably(bench::Lower().dir + "/FILES.BBS", bytes);
}

// ---- 1,000 stamps ----

void AgeStampedFiles() {
  for (int n = 1; n <= bench::kLowerFiles; ++n)
    if (Stamped(n)) bench::SetMtime(FilePath(n), kOldTime);
  bench::SyncAll();
}

// Every stamped file has the date zub started.
bool AllStamped() {
  for (int n = 1; n <= bench::kLowerFiles; ++n) {
    if (!Stamped(n)) continue;
    dos::SearchRec rec;
    const bool dated = dos::FindFirst("C:\\LOWER\\" + bench::ListedName('F', n), 0, rec) == dos::kOk &&
                       rec.time == bench::TheBoard().StartStampPacked;
    dos::FindClose(rec);
    if (!dated) return false;
  }
  return true;
}

std::string ZubStamps(double& seconds) {
  AgeStampedFiles();
  if (std::string error = Load(); !error.empty()) return error;
  for (int i = 1; i <= bench::TheList().Count(); ++i)
    if (bench::TheList().At(i).Name == bench::ListedName('F', i) && Stamped(i))
      bench::TheList().At(i).Stamp = true;
  if (std::string error = TimedCommit(seconds); !error.empty()) return error;
  return AllStamped() && bench::ReadBytes(bench::Lower().dir + "/FILES.BBS") == bench::Lower().list
             ? ""
             : "the files were not stamped, or the list changed";
}

// The utimensat calls alone: a save of stamps alone leaves the list as it is.
std::string PlainStamps(double& seconds) {
  AgeStampedFiles();
  const timespec times[2] = {{0, UTIME_OMIT}, {829729230, 0}};
  const double start = bench::Now();
  int failed = 0;
  for (int n = 1; n <= bench::kLowerFiles; ++n)
    if (Stamped(n) && utimensat(AT_FDCWD, FilePath(n).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) ++failed;
  seconds = bench::Now() - start;
  return failed == 0 ? "" : "a file was not stamped";
}

void BM_CommitStamps(benchmark::State& state) {
  bench::RunInTurns(state, {{"zub", ZubStamps}, {"plain", PlainStamps}}, bench::kLeastPairs);
}

// ---- one edit ----

std::string ZubEdit(double& seconds) {
  if (std::string error = Load(); !error.empty()) return error;
  bench::TheList().At(kEditedLine).Description = "An edited description";
  if (std::string error = TimedCommit(seconds); !error.empty()) return error;
  const std::string saved = bench::ReadBytes(bench::Lower().dir + "/FILES.BBS");
  return saved != bench::Lower().list && saved.size() > bench::Lower().list.size() / 2
             ? ""
             : "the list was not saved as edited";
}

// The bytes zub saved, written again.
std::string PlainEdit(double& seconds) {
  const std::string bytes = bench::ReadBytes(bench::Lower().dir + "/FILES.BBS");
  if (bytes == bench::Lower().list) return "no saved list to write again";
  bench::SyncAll();
  const double start = bench::Now();
  const bool replaced = ReplaceList(bytes);
  bench::SyncPath(bench::Lower().dir);
  seconds = bench::Now() - start;
  return replaced ? "" : "the list was not written";
}

void BM_CommitOneEdit(benchmark::State& state) {
  bench::RunInTurns(state, {{"zub", ZubEdit}, {"plain", PlainEdit}}, 21);
}

}  // namespace

BENCHMARK(BM_CommitStamps)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitOneEdit)->Iterations(1)->Unit(benchmark::kMillisecond);
