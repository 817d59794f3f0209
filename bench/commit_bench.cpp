// Committing at the limits: 600 entries, of which 50 are moved to another
// area on the same file system and 50 purged (the operator's answers
// scripted), against writing the same list and doing the same renames,
// appends and unlinks with plain system calls, and against the durable
// minimum: the same plain calls followed by one fsync of each list and of
// each changed directory (and that minimum with its unlinks in parallel, as
// zub makes them). The area's files have lower-case names and its
// list is FILES.BBS in capitals; the other area is a big one, 65,000 files
// of lower-case names. The area is made anew, the other area's list and the
// files moved into it put back, all written out to disk, and the list loaded
// as the area's visit loads it, before every commit; only the commit itself
// is timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "console/keyboard.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "platform/exit/program_exit.h"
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

// The name in the list, and on disk.
std::string NameOf(int i) { return bench::ListedName('S', i); }
std::string DiskNameOf(int i) { return bench::DiskName('S', i); }
constexpr int kOtherFiles = 65000;
std::string DescriptionOf(int i) { return "Description of file number " + std::to_string(i); }

struct Dirs {
  std::string src, dst;
};

// C:\DST\, the other area: 65,000 files, made once.
const std::string& OtherArea() {
  static const std::string dir = [] {
    const std::string d = bench::FreshDir("DST");
    bench::FillLowerCase(d, 'D', kOtherFiles);
    return d;
  }();
  return dir;
}

// C:\SRC\ holds the 600 files and the area's list; C:\DST\ the other area,
// whose list has a few lines and which holds none of the moved files.
Dirs MakeTree() {
  Dirs d{bench::FreshDir("SRC"), OtherArea()};
  const std::string bytes(kFileBytes, 'z');
  for (int i = 1; i <= kEntries; ++i) {
    const std::string path = d.src + "/" + DiskNameOf(i);
    bench::WriteBytes(path, bytes);
    bench::SetMtime(path, kFileTime + i * 60);
    if (FateOf(i) == Fate::Move) {
      unlink((d.dst + "/" + NameOf(i)).c_str());
      unlink((d.dst + "/" + DiskNameOf(i)).c_str());
    }
  }
  std::string list;
  for (int i = 1; i <= kEntries; ++i) list += bench::ListLine(NameOf(i), DescriptionOf(i)) + "\r\n";
  bench::WriteBytes(d.src + "/FILES.BBS", list);
  bench::WriteBytes(d.dst + "/FILES.BBS", bench::ListLine("OTHER.ZIP", "Already in the other area") + "\r\n");
  bench::SyncAll();
  return d;
}

// The list loaded as the visit loads it, marked as the edit loop leaves it,
// and the operator's answers in the order the commit asks: Down and Enter
// in each move's area chooser (the second area), "y" to each purge
// question. An error text when the list does not load as made.
std::string PrepareCommit() {
  bench::MapDriveC();
  bench::InMemoryMachine();
  bench::AddArea("Source files", "C:\\SRC\\", "C:\\SRC\\");
  bench::AddArea("Destination files", "C:\\DST\\", "C:\\DST\\");
  if (std::string error = bench::OpenAreaAsVisited("C:\\SRC\\"); !error.empty()) return error;
  AreaList& list = bench::TheList();
  if (list.Count() != kEntries) return "the list did not load whole";
  for (int i = 1; i <= kEntries; ++i) {
    FileEntry& e = list.At(i);
    if (e.Name != NameOf(i)) return "the list did not load in its order";
    e.Keep = FateOf(i) == Fate::Keep ? 1 : 0;
    e.Move = FateOf(i) == Fate::Move ? 1 : 0;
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
  }
  return "";
}

// The kept files and the list stay, the moved ones are in the other area
// under one name or the other.
bool CommitDone(const Dirs& d) {
  if (bench::CountFiles(d.src) != 501) return false;
  for (int i = 1; i <= kEntries; ++i)
    if (FateOf(i) == Fate::Move && !bench::Exists(d.dst + "/" + NameOf(i)) &&
        !bench::Exists(d.dst + "/" + DiskNameOf(i)))
      return false;
  return true;
}

std::string ZubCommit(double& seconds) {
  const Dirs d = MakeTree();
  if (std::string error = PrepareCommit(); !error.empty()) return error;
  CommitReport report;
  const double start = bench::Now();
  try {
    report = bench::CommitOpenArea();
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
// area's list, and unlink a purged file, or, given `later`, note its path
// there instead.
void PlainCalls(const Dirs& d, std::vector<std::string>* later) {
  std::string list;
  for (int i = 1; i <= kEntries; ++i)
    if (FateOf(i) == Fate::Keep) list += bench::ListLine(NameOf(i), DescriptionOf(i)) + "\r\n";
  const int fd = open((d.src + "/FILES.BBS").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (write(fd, list.data(), list.size()) != static_cast<ssize_t>(list.size())) std::perror("write");
  close(fd);
  const std::string dstList = d.dst + "/FILES.BBS";
  for (int i = 1; i <= kEntries; ++i) {
    const std::string source = d.src + "/" + DiskNameOf(i);
    if (FateOf(i) == Fate::Move) {
      rename(source.c_str(), (d.dst + "/" + DiskNameOf(i)).c_str());
      const std::string line = bench::ListLine(NameOf(i), DescriptionOf(i)) + "\r\n";
      const int out = open(dstList.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::perror("write");
      close(out);
    } else if (FateOf(i) == Fate::Purge) {
      if (later != nullptr) {
        later->push_back(source);
      } else {
        unlink(source.c_str());
      }
    }
  }
}

void PlainCommit(const Dirs& d) { PlainCalls(d, nullptr); }

std::string Timed(void (*commit)(const Dirs&), double& seconds) {
  const Dirs d = MakeTree();
  const double start = bench::Now();
  commit(d);
  seconds = bench::Now() - start;
  return CommitDone(d) ? "" : "the work was not done";
}

// One fsync of each list written and one of each directory changed.
void SyncAllChanged(const Dirs& d) {
  bench::SyncPath(d.src + "/FILES.BBS");
  bench::SyncPath(d.dst + "/FILES.BBS");
  bench::SyncPath(d.src);
  bench::SyncPath(d.dst);
}

// The least that makes the same work durable: the plain calls, then those
// fsyncs.
void DurableCommit(const Dirs& d) {
  PlainCommit(d);
  SyncAllChanged(d);
}

// The durable minimum with its unlinks made as zub makes them: after the
// moves, four at a time.
void DurableSideBySide(const Dirs& d) {
  std::vector<std::string> purged;
  PlainCalls(d, &purged);
  std::atomic<size_t> next{0};
  const auto unlinkTheRest = [&purged, &next] {
    for (size_t k = next++; k < purged.size(); k = next++) unlink(purged[k].c_str());
  };
  std::vector<std::thread> helpers;
  for (int h = 0; h < 3; ++h) helpers.emplace_back(unlinkTheRest);
  unlinkTheRest();
  for (std::thread& t : helpers) t.join();
  SyncAllChanged(d);
}

// zub's commit, the plain calls and the durable minimum, in turns; and the
// durable minimum with its unlinks in parallel.
void BM_Commit(benchmark::State& state) {
  bench::RunInTurns(state,
                    {{"zub", [](double& s) { return ZubCommit(s); }},
                     {"plain", [](double& s) { return Timed(PlainCommit, s); }},
                     {"durable", [](double& s) { return Timed(DurableCommit, s); }},
                     {"sidebyside", [](double& s) { return Timed(DurableSideBySide, s); }}},
                    21);
}

}  // namespace

BENCHMARK(BM_Commit)->Iterations(1)->Unit(benchmark::kMillisecond);
