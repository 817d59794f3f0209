// F1 on the 65,000 entries of C:\LOWER\ (files of lower-case names, the list
// FILES.BBS in capitals), loaded from disk before each save: with 1,000
// files stamped, against 1,000 utimensat of the same files and the list's
// write, fsync and rename; and with one description edited, against the
// write, fsync and rename of the same bytes and an fsync of the directory.
// Each in turns with its reference; only the save itself is timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/load_list.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr int kStamps = 1000;
constexpr int kStampEvery = bench::kLowerFiles / kStamps;
constexpr int kEditedLine = bench::kLowerFiles / 2;
const std::time_t kOldTime = 820000000;  // 1995

bool Stamped(int n) { return n % kStampEvery == 0; }
std::string FilePath(int n) { return bench::Lower().dir + "/" + bench::DiskName('F', n); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The list as made, on disk and loaded; an error text when it does not load.
std::string Load() {
  const bench::LowerArea& area = bench::Lower();
  bench::WriteBytes(area.dir + "/FILES.BBS", area.list);
  bench::SyncAll();
  bench::MapDriveC();
  bench::InMemoryMachine();
  CurrentFileDir = "C:\\LOWER\\";
  CurrentListDir = "C:\\LOWER\\";
  dos::File f;
  if (dos::TextOpenRead(f, "C:\\LOWER\\files.bbs") != dos::kOk) return "files.bbs does not open";
  try {
    LoadList(f);
  } catch (const ProgramExit& e) {
    return "the load ended the program with code " + std::to_string(e.code);
  }
  return EntryCount() == bench::kLowerFiles + 1 ? "" : "the list did not load whole";
}

std::string TimedCommit(double& seconds) {
  const double start = bench::Now();
  try {
    CommitChanges();
  } catch (const ProgramExit& e) {
    return "the save ended the program with code " + std::to_string(e.code);
  }
  seconds = bench::Now() - start;
  return "";
}

// Writes bytes beside the list, fsyncs them and renames them over it.
bool ReplaceList(const std::string& bytes) {
  const std::string dir = bench::Lower().dir;
  const std::string temp = dir + "/.bench.tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  fsync(fd);
  close(fd);
  return rename(temp.c_str(), (dir + "/FILES.BBS").c_str()) == 0 && whole;
}

void SyncDir(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  fsync(fd);
  close(fd);
}

// ---- 1,000 stamps ----

void AgeStampedFiles() {
  for (int n = 1; n <= bench::kLowerFiles; ++n)
    if (Stamped(n)) bench::SetMtime(FilePath(n), kOldTime);
  bench::SyncAll();
}

// Every stamped file has the date zub started.
bool AllStamped() {
  tm t{};
  t.tm_year = StartStamp.Year - 1900;
  t.tm_mon = StartStamp.Month - 1;
  t.tm_mday = StartStamp.Day;
  t.tm_hour = StartStamp.Hour;
  t.tm_min = StartStamp.Min;
  t.tm_sec = StartStamp.Sec;
  t.tm_isdst = -1;
  const std::time_t stamp = mktime(&t);
  for (int n = 1; n <= bench::kLowerFiles; ++n) {
    struct stat st;
    if (Stamped(n) && (stat(FilePath(n).c_str(), &st) != 0 || st.st_mtime != stamp)) return false;
  }
  return true;
}

std::string ZubStamps(double& seconds) {
  AgeStampedFiles();
  if (std::string error = Load(); !error.empty()) return error;
  for (int i = 1; i <= EntryCount(); ++i)
    if (EntryAt(i).Name == bench::ListedName('F', i) && Stamped(i)) EntryAt(i).Stamp = 1;
  if (std::string error = TimedCommit(seconds); !error.empty()) return error;
  return AllStamped() && ReadAll(bench::Lower().dir + "/FILES.BBS") == bench::Lower().list
             ? ""
             : "the files were not stamped, or the list changed";
}

std::string PlainStamps(double& seconds) {
  AgeStampedFiles();
  const std::string& list = bench::Lower().list;
  const timespec times[2] = {{0, UTIME_OMIT}, {829729230, 0}};
  const double start = bench::Now();
  for (int n = 1; n <= bench::kLowerFiles; ++n)
    if (Stamped(n)) utimensat(AT_FDCWD, FilePath(n).c_str(), times, AT_SYMLINK_NOFOLLOW);
  const bool replaced = ReplaceList(list);
  seconds = bench::Now() - start;
  return replaced ? "" : "the list was not written";
}

void BM_CommitStamps(benchmark::State& state) {
  bench::RunInTurns(state, {{"zub", ZubStamps}, {"plain", PlainStamps}}, bench::kLeastPairs);
}

// ---- one edit ----

std::string ZubEdit(double& seconds) {
  if (std::string error = Load(); !error.empty()) return error;
  EntryAt(kEditedLine).Description = "An edited description";
  if (std::string error = TimedCommit(seconds); !error.empty()) return error;
  const std::string saved = ReadAll(bench::Lower().dir + "/FILES.BBS");
  return saved != bench::Lower().list && saved.size() > bench::Lower().list.size() / 2
             ? ""
             : "the list was not saved as edited";
}

// The bytes zub saved, written again.
std::string PlainEdit(double& seconds) {
  const std::string bytes = ReadAll(bench::Lower().dir + "/FILES.BBS");
  if (bytes == bench::Lower().list) return "no saved list to write again";
  bench::SyncAll();
  const double start = bench::Now();
  const bool replaced = ReplaceList(bytes);
  SyncDir(bench::Lower().dir);
  seconds = bench::Now() - start;
  return replaced ? "" : "the list was not written";
}

void BM_CommitOneEdit(benchmark::State& state) {
  bench::RunInTurns(state, {{"zub", ZubEdit}, {"plain", PlainEdit}}, 7);
}

}  // namespace

BENCHMARK(BM_CommitStamps)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitOneEdit)->Iterations(1)->Unit(benchmark::kMillisecond);
