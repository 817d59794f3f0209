// F1 with 1,000 stamps in the area of 65,000 lower-case files, on the
// terminal: zub's whole program on a pseudo-terminal, the first 1,000 files
// stamped with F4 (untimed), then F1 timed from its key reaching the
// terminal to the area chooser's screen sent back. The reference: the
// 1,000 utimensat calls alone, which is all a save of stamps must do.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "bench/terminal_run.h"

namespace {

constexpr int kStamps = 1000;
constexpr int kLines = 25;
constexpr int kPageRows = kLines - 3;
const std::time_t kOldTime = 820000000;  // 1995

std::string FilePath(int n) { return bench::Lower().dir + "/" + bench::DiskName('F', n); }

// C:\SBBS\FILES.RA with the one area C:\LOWER\.
const std::string& StampTree() {
  static const std::string sys = [] {
    bench::Lower();
    const std::string dir = bench::FreshDir("SBBS");
    bench::WriteBytes(dir + "/FILES.RA", bench::FilesRa({bench::AreaRecord("Lower area", "C:\\LOWER")}));
    return dir;
  }();
  return sys;
}

void AgeStampedFiles() {
  for (int n = 1; n <= kStamps; ++n) bench::SetMtime(FilePath(n), kOldTime);
  bench::SyncAll();
}

bool AllStamped() {
  for (int n = 1; n <= kStamps; ++n) {
    struct stat st {};
    if (stat(FilePath(n).c_str(), &st) != 0 || st.st_mtime == kOldTime) return false;
  }
  return true;
}

std::string ZubOnTerminal(double& seconds) {
  const std::string& sys = StampTree();
  AgeStampedFiles();
  bench::WriteBytes(bench::Lower().dir + "/FILES.BBS", bench::Lower().list);
  bench::SyncAll();
  const std::string failure =
      bench::RunZubOnPty(sys, "C:\\SBBS", kLines, [&](bench::Typist& t, std::string& failed) {
        if (!t.Type("open", "\r").ok) {
          failed = "the area did not open";
          return;
        }
        // F4 on each of the first 1,000 entries, a page at a time (Down stays
        // on its page).
        for (int i = 1; i <= kStamps && failed.empty(); ++i) {
          if (!t.Press("\x1bOS") || !t.Press(i % kPageRows == 0 ? "\x1b[6~" : "\x1b[B"))
            failed = "no screen after a stamp";
        }
        const bench::KeyResult save = t.Type("save", "\x1bOP");
        if (!save.ok) failed = "no chooser after F1";
        seconds = save.ms / 1000;
      });
  if (!failure.empty()) return failure;
  return AllStamped() ? "" : "the files were not stamped";
}

std::string PlainStamps(double& seconds) {
  AgeStampedFiles();
  const timespec times[2] = {{0, UTIME_OMIT}, {829729230, 0}};
  const double start = bench::Now();
  int failed = 0;
  for (int n = 1; n <= kStamps; ++n)
    if (utimensat(AT_FDCWD, FilePath(n).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) ++failed;
  seconds = bench::Now() - start;
  return failed == 0 ? "" : "a file was not stamped";
}

void BM_CommitStampsOnTerminal(benchmark::State& state) {
  bench::RunInTurns(state, {{"zub", ZubOnTerminal}, {"plain", PlainStamps}}, bench::kLeastPairs);
}

}  // namespace

BENCHMARK(BM_CommitStampsOnTerminal)->Iterations(1)->Unit(benchmark::kMillisecond);
