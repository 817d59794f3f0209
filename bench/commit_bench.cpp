// Committing at the limits: 600 entries, of which 50 are moved to another
// area on the same file system and 50 purged (the operator's answers
// scripted), against writing the same list and doing the same renames,
// appends and unlinks with plain system calls, and against the durable
// minimum: the same plain calls followed by one fsync of each list and of
// each changed directory. The tree is made anew, and written out to disk,
// before every commit; only the commit itself is timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/bench_tree.h"
#include "bench/in_turns.h"
#include "console/keyboard.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/shell/commit_screen.h"
#include "platform/dos/program_exit.h"
#include "platform/pc/pc.h"

namespace {

constexpr int kEntries = 600;
constexpr int kFileBytes = 4096;
const std::time_t kFileTime = 820000000;  // 1995

enum class Fate { Keep, Move, Purge };

// Every twelfth entry is moved, and every twelfth, six further on, purged:
// 50 of each, spread over the list.
Fate FateOf(int i) {
  if (i % 12 == 0) return Fate::Move;
  if (i % 12 == 6) return Fate::Purge;
  return Fate::Keep;
}

std::string NameOf(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "S%07d.ZIP", i);
  return name;
}
std::string DescriptionOf(int i) { return "Description of file number " + std::to_string(i); }

struct Dirs {
  std::string src, dst;
};

// C:\SRC\ holds the 600 files and the area's list; C:\DST\ the other area,
// whose list already has a few lines.
Dirs MakeTree() {
  Dirs d{bench::FreshDir("SRC"), bench::FreshDir("DST")};
  const std::string bytes(kFileBytes, 'z');
  for (int i = 1; i <= kEntries; ++i) {
    const std::string path = d.src + "/" + NameOf(i);
    bench::WriteBytes(path, bytes);
    bench::SetMtime(path, kFileTime + i * 60);
  }
  std::string list;
  for (int i = 1; i <= kEntries; ++i) list += bench::ListLine(NameOf(i), DescriptionOf(i)) + "\r\n";
  bench::WriteBytes(d.src + "/files.bbs", list);
  bench::WriteBytes(d.dst + "/files.bbs", bench::ListLine("OTHER.ZIP", "Already in the other area") + "\r\n");
  bench::SyncAll();
  return d;
}

// The list as the edit loop leaves it, and the operator's answers in the
// order the commit asks: Down and Enter in each move's area chooser (the
// second area), "y" to each purge question.
void PrepareCommit(Board& board, AreaList& list) {
  bench::MapDriveC();
  bench::InMemoryMachine(board);
  bench::AddArea(board, "Source files", "C:\\SRC\\", "C:\\SRC\\");
  bench::AddArea(board, "Destination files", "C:\\DST\\", "C:\\DST\\");
  list = AreaList{};
  list.FileDir = "C:\\SRC\\";
  list.ListDir = "C:\\SRC\\";
  for (int i = 1; i <= kEntries; ++i) {
    FileEntry e{};
    e.Name = NameOf(i);
    e.Description = DescriptionOf(i);
    e.Date = DateTime{1995, 12, 26, 12, 0, 0};
    e.Keep = FateOf(i) == Fate::Keep;
    e.Move = FateOf(i) == Fate::Move;
    switch (FateOf(i)) {
      case Fate::Move:
        pc::QueueScan(scan::kDown);
        pc::QueueKey(key::kEnter.code);
        break;
      case Fate::Purge:
        pc::QueueKey('y');
        break;
      case Fate::Keep:
        break;
    }
    list.Append(e);
  }
}

bool CommitDone(const Dirs& d) { return bench::CountFiles(d.src) == 501 && bench::CountFiles(d.dst) == 51; }

std::string ZubCommit(double& seconds) {
  const Dirs d = MakeTree();
  static Board board;
  AreaList list;
  PrepareCommit(board, list);
  ScreenCommitUi ui(board);
  CommitReport report;
  const double start = bench::Now();
  try {
    report = CommitChanges(list, board, ui);
  } catch (const ProgramExit& e) {
    return "the commit ended the program with code " + std::to_string(e.code);
  } catch (const pc::InputExhausted&) {
    return "the commit asked more than the script answers";
  }
  seconds = bench::Now() - start;
  return CommitDone(d) && !report.MoveFailed && pc::QueuedEvents() == 0
             ? ""
             : "the commit did not do what was asked";
}

// Plain system calls: write the list in place; per entry, in list order,
// rename a moved file into the other area and append its line to that
// area's list, or unlink a purged file.
void PlainCommit(const Dirs& d) {
  std::string list;
  for (int i = 1; i <= kEntries; ++i)
    if (FateOf(i) == Fate::Keep) list += bench::ListLine(NameOf(i), DescriptionOf(i)) + "\r\n";
  const int fd = open((d.src + "/files.bbs").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (write(fd, list.data(), list.size()) != static_cast<ssize_t>(list.size())) std::perror("write");
  close(fd);
  const std::string dstList = d.dst + "/files.bbs";
  for (int i = 1; i <= kEntries; ++i) {
    const std::string source = d.src + "/" + NameOf(i);
    if (FateOf(i) == Fate::Move) {
      rename(source.c_str(), (d.dst + "/" + NameOf(i)).c_str());
      const std::string line = bench::ListLine(NameOf(i), DescriptionOf(i)) + "\r\n";
      const int out = open(dstList.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::perror("write");
      close(out);
    } else if (FateOf(i) == Fate::Purge) {
      unlink(source.c_str());
    }
  }
}

std::string Timed(void (*commit)(const Dirs&), double& seconds) {
  const Dirs d = MakeTree();
  const double start = bench::Now();
  commit(d);
  seconds = bench::Now() - start;
  return CommitDone(d) ? "" : "the work was not done";
}

void SyncPath(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  fsync(fd);
  close(fd);
}

// The least that makes the same work durable: the plain calls, then one
// fsync of each list written and one of each directory changed.
void DurableCommit(const Dirs& d) {
  PlainCommit(d);
  SyncPath(d.src + "/files.bbs");
  SyncPath(d.dst + "/files.bbs");
  SyncPath(d.src);
  SyncPath(d.dst);
}

// zub's commit, the plain calls and the durable minimum, in turns.
void BM_Commit(benchmark::State& state) {
  bench::RunInTurns(state,
                    {{"zub", ZubCommit},
                     {"plain", [](double& s) { return Timed(PlainCommit, s); }},
                     {"durable", [](double& s) { return Timed(DurableCommit, s); }}},
                    15);
}

}  // namespace

BENCHMARK(BM_Commit)->Iterations(1)->Unit(benchmark::kMillisecond);
