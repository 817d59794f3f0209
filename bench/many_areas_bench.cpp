// The real zub's batch mode over many areas, from the fork to its exit:
// --check of 500 areas of 1,000 lower-case files each against reading each
// area's FILES.BBS and each directory with readdir and fstatat, and
// --add --dry-run of the same areas against --check of them. A board holds
// at most 100 areas, so the 500 are five boards of 100, one run of zub
// each. Measured in turns.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/batch_process.h"
#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "tests/support/archive_maker.h"

namespace {

constexpr int kBoards = 5;
constexpr int kAreasPerBoard = 100;
constexpr int kAreas = kBoards * kAreasPerBoard;
constexpr int kFilesPerArea = 1000;
constexpr int kUnlistedPerArea = 10;  // new uploads, each a ZIP with a FILE_ID.DIZ
constexpr int kListedPerArea = kFilesPerArea - kUnlistedPerArea;
constexpr int kRounds = 7;

std::string AreaName(int a) {
  char name[8];
  std::snprintf(name, sizeof name, "A%03d", a);
  return name;
}

struct ManyAreas {
  std::vector<std::string> dirs;  // the areas' Linux directories
  std::string list;               // every area's FILES.BBS
};

// C:\MANY\A001\ ... C:\MANY\A500\: in each, 990 empty files listed in its
// FILES.BBS (in capitals, the files in lower case on disk) and 10 unlisted
// ZIPs; C:\MANY\BBS1\ ... BBS5\ hold a FILES.RA of 100 of the areas each.
const ManyAreas& Many() {
  static const ManyAreas made = [] {
    ManyAreas m;
    const std::string root = bench::FreshDir("MANY");
    const std::string zip = MakeArchive(
        ArchiveKind::Zip, {{"TOOL.EXE", std::string(2000, 'x')},
                           {"FILE_ID.DIZ", "A new upload - a tool of some use\r\nfor DOS 3.3 and up\r\n"}});
    for (int n = 1; n <= kListedPerArea; ++n)
      m.list += bench::ListLine(bench::ListedName('F', n), "A file of the area") + "\r\n";
    for (int b = 1; b <= kBoards; ++b) {
      std::vector<std::string> records;
      for (int a = (b - 1) * kAreasPerBoard + 1; a <= b * kAreasPerBoard; ++a) {
        const std::string dir = root + "/" + AreaName(a);
        bench::MakeDirs(dir);
        bench::FillLowerCase(dir, 'F', kListedPerArea);
        for (int n = 1; n <= kUnlistedPerArea; ++n)
          bench::WriteBytes(dir + "/" + bench::DiskName('U', n), zip);
        bench::WriteBytes(dir + "/FILES.BBS", m.list);
        m.dirs.push_back(dir);
        records.push_back(bench::AreaRecord("Area " + AreaName(a), "C:\\MANY\\" + AreaName(a)));
      }
      const std::string bbs = root + "/BBS" + std::to_string(b);
      bench::MakeDirs(bbs);
      bench::WriteBytes(bbs + "/FILES.RA", bench::FilesRa(records));
    }
    bench::SyncAll();
    return m;
  }();
  return made;
}

// zub with these parameters on each of the five boards in turn, each run
// ending with the exit code wanted: the seconds of the five.
std::string ZubOnEveryBoard(const std::vector<std::string>& args, int wanted, double& seconds) {
  seconds = 0;
  for (int b = 1; b <= kBoards; ++b) {
    double s = 0;
    const std::string error = bench::RunZubBatch("C:\\MANY\\BBS" + std::to_string(b), args, wanted, s);
    if (!error.empty()) return error;
    seconds += s;
  }
  return "";
}

// --check finds the unlisted files: exit code 1.
std::string Check(double& s) { return ZubOnEveryBoard({"--check"}, 1, s); }

// What --check must do and no more: each area's FILES.BBS read, and each
// directory read with readdir and an fstatat of every entry.
std::string ReadListsAndDirectories(const ManyAreas& m, double& seconds) {
  const double start = bench::Now();
  size_t listBytes = 0;
  int seen = 0;
  for (const std::string& dir : m.dirs) {
    const int64_t bytes = bench::ReadWhole(dir + "/FILES.BBS");
    if (bytes < 0) return "a FILES.BBS does not open";
    listBytes += static_cast<size_t>(bytes);
    const int entries = bench::ReadDirectory(dir, bench::EntryStat::FromDirectory);
    if (entries < 0) return "a directory does not open";
    seen += entries;
  }
  seconds = bench::Now() - start;
  // Each directory: its files, FILES.BBS, "." and "..".
  if (seen != kAreas * (kFilesPerArea + 3) || listBytes != kAreas * m.list.size())
    return "the areas are not the ones made";
  return "";
}

void BM_ManyAreasCheck(benchmark::State& state) {
  const ManyAreas& m = Many();
  bench::MapDriveC();
  bench::RunInTurns(
      state, {{"zub", Check}, {"readdir_fstatat", [&m](double& s) { return ReadListsAndDirectories(m, s); }}},
      kRounds);
}

// --add --dry-run of the same areas against --check of them: it finds the
// same files and reads each unlisted one's description, and writes nothing.
void BM_ManyAreasAdd(benchmark::State& state) {
  const ManyAreas& m = Many();
  bench::MapDriveC();
  const bool done = bench::RunInTurns(state,
                                      {{"zub",
                                        [](double& s) {
                                          return ZubOnEveryBoard({"--add", "--dry-run"}, 0, s);
                                        }},
                                       {"check", Check}},
                                      kRounds);
  if (done && (bench::ReadBytes(m.dirs.front() + "/FILES.BBS") != m.list ||
               bench::ReadBytes(m.dirs.back() + "/FILES.BBS") != m.list))
    state.SkipWithError("the dry run changed a list");
}

}  // namespace

BENCHMARK(BM_ManyAreasCheck)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyAreasAdd)->Iterations(1)->Unit(benchmark::kMillisecond);
