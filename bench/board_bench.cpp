// The whole board at once, on 100 areas of 1,000 files each: the chooser's
// Ctrl-F over every area, key to the matches on screen (zub's whole program
// on a pty), and `zub --list`, each against the least reading of the lists
// and directories it needs (the names alone for the find, every file's stat
// for the list), with `grep -i` and `cat` of the lists beside them;
// `zub --dupes` against `find -printf '%s %p'`, sort and `sha256sum` of the
// same-size files only. Each measured in turns.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/batch_process.h"
#include "bench/bench_tree.h"
#include "bench/in_turns.h"
#include "bench/terminal_run.h"

namespace {

constexpr int kAreas = 100;
constexpr int kFilesPerArea = 1000;
constexpr int kUnlistedPerArea = 10;  // new uploads, not listed yet
constexpr int kRounds = 7;
constexpr int kLines = 50;
// In one description of each area, in mixed case.
constexpr const char* kWanted = "quetzal";
constexpr int kQuetzalFile = 500;
// Every 20th file has the same content as the file of its number in the
// area 50 places on: 2,500 pairs, 5% of the files.
constexpr int kPairEvery = 20;

std::string AreaName(int a) {
  char name[8];
  std::snprintf(name, sizeof name, "B%03d", a);
  return name;
}

// f0010001.zip: the area's number and the file's, so that no name stands in
// two areas.
std::string FileName(int a, int n, bool upper) {
  char name[16];
  std::snprintf(name, sizeof name, upper ? "F%03d%04d.ZIP" : "f%03d%04d.zip", a, n);
  return name;
}

struct WholeBoard {
  std::string sys;                 // the board's directory, with its FILES.RA
  std::vector<std::string> dirs;   // the areas' Linux directories
  std::vector<std::string> lists;  // their FILES.BBS
};

// The bytes of pair p: their size tells the pairs apart.
std::string PairContent(int p) {
  bench::Lcg lcg{static_cast<uint32_t>(p) + 1};
  std::string bytes(1000 + static_cast<size_t>(p), '\0');
  for (char& c : bytes) c = static_cast<char>(lcg.Next() >> 24);
  return bytes;
}

// A file of this size, its blocks unwritten: the others' sizes are all
// different and above the pairs', so their content is never read.
void SizedFile(const std::string& path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    if (ftruncate(fd, size) != 0) std::perror("ftruncate");
    close(fd);
  }
}

// C:\WHOLE\B001\ ... B100\: 1,000 files of lower-case names each, 990
// listed in its FILES.BBS (in capitals), 10 unlisted; C:\WHOLE\BBS\FILES.RA
// names the 100 areas.
const WholeBoard& Whole() {
  static const WholeBoard made = [] {
    WholeBoard w;
    const std::string root = bench::FreshDir("WHOLE");
    static const char* const kWords[] = {"Archive", "utility", "for", "DOS", "game", "shareware", "update",
                                         "viewer",  "GIF",     "of",  "the", "BBS",  "door",      "v2.1"};
    bench::Lcg lcg{46};
    std::vector<std::string> records;
    for (int a = 1; a <= kAreas; ++a) {
      const std::string dir = root + "/" + AreaName(a);
      bench::MakeDirs(dir);
      std::string list;
      for (int n = 1; n <= kFilesPerArea; ++n) {
        const std::string path = dir + "/" + FileName(a, n, false);
        if (n % kPairEvery == 0) {
          const int pair = ((a - 1) % (kAreas / 2)) * (kFilesPerArea / kPairEvery) + n / kPairEvery;
          bench::WriteBytes(path, PairContent(pair));
        } else {
          SizedFile(path, 100000 + 3 * ((a - 1) * kFilesPerArea + n));
        }
        if (n > kFilesPerArea - kUnlistedPerArea) continue;
        std::string description;
        for (int k = 0, words = 3 + static_cast<int>(lcg.Below(5)); k < words; ++k)
          description += std::string(k ? " " : "") + kWords[lcg.Below(14)];
        if (n == kQuetzalFile) description = "The QuetZal viewer for DOS";
        list += bench::ListLine(FileName(a, n, true), description) + "\r\n";
      }
      bench::WriteBytes(dir + "/FILES.BBS", list);
      w.dirs.push_back(dir);
      w.lists.push_back(dir + "/FILES.BBS");
      records.push_back(bench::AreaRecord("Area " + AreaName(a), "C:\\WHOLE\\" + AreaName(a)));
    }
    w.sys = root + "/BBS";
    bench::MakeDirs(w.sys);
    bench::WriteBytes(w.sys + "/FILES.RA", bench::FilesRa(records));
    bench::SyncAll();
    return w;
  }();
  return made;
}

constexpr const char* kRa = "C:\\WHOLE\\BBS";

// The least reading any answer over the whole board takes, in this
// process: each area's FILES.BBS read and its directory read with readdir,
// with an fstatat of every entry when `stats`.
std::string ReadListsAndDirectories(const WholeBoard& w, bool stats, double& seconds) {
  const double start = bench::Now();
  size_t bytes = 0;
  int seen = 0;
  for (size_t a = 0; a < w.dirs.size(); ++a) {
    const int64_t read = bench::ReadWhole(w.lists[a]);
    if (read < 0) return "a FILES.BBS does not open";
    bytes += static_cast<size_t>(read);
    const int entries =
        bench::ReadDirectory(w.dirs[a], stats ? bench::EntryStat::FromDirectory : bench::EntryStat::None);
    if (entries < 0) return "a directory does not open";
    seen += entries;
  }
  seconds = bench::Now() - start;
  // Each directory: its files, FILES.BBS, "." and "..".
  if (seen != kAreas * (kFilesPerArea + 3) || bytes == 0) return "the areas are not the ones made";
  return "";
}

// Ctrl-F in the area chooser, the text typed (untimed), and the Enter that
// finds it in every area: from its bytes reaching the terminal to the last
// byte of the pick list of matches.
std::string ChooserFind(const WholeBoard& w, double& seconds) {
  return bench::RunZubOnPty(w.sys, kRa, kLines, [&seconds](bench::Typist& t, std::string& failed) {
    const auto untimed = [&](const std::string& bytes) {
      if (!t.Type("untimed", bytes).ok && failed.empty()) failed = "no screen after a key of the script";
    };
    untimed("\x06");
    for (const char* c = kWanted; *c != 0 && failed.empty(); ++c) untimed(std::string(1, *c));
    if (!failed.empty()) return;
    const bench::KeyResult r = t.Type("find", "\r");
    if (!r.ok) failed = "no screen after the find";
    seconds = r.ms / 1000;
  });
}

void BM_BoardFind(benchmark::State& state) {
  const WholeBoard& w = Whole();
  std::vector<std::string> grep{"grep", "-i", "--", kWanted};
  grep.insert(grep.end(), w.lists.begin(), w.lists.end());
  bench::RunInTurns(state,
                    {{"zub", [&w](double& s) { return ChooserFind(w, s); }},
                     {"grep", [&grep](double& s) { return bench::RunProgram(grep, 0, s); }},
                     {"readdir", [&w](double& s) { return ReadListsAndDirectories(w, false, s); }}},
                    kRounds);
}

// What --dupes must do and no more: every file's size, sorted, and the
// SHA-256 of the files whose size another file has.
std::string DupesFloor(const WholeBoard& w, double& seconds) {
  std::string script = "find";
  for (const std::string& dir : w.dirs) script += " " + dir;
  script +=
      " -type f ! -name FILES.BBS -printf '%s %p\\n' | sort -n |"
      " awk '$1 == size { if (!shown) print path; print $2; shown = 1; next }"
      " { size = $1; path = $2; shown = 0 }' | xargs -d '\\n' sha256sum";
  return bench::RunProgram({"sh", "-c", script}, 0, seconds);
}

void BM_BoardDupes(benchmark::State& state) {
  const WholeBoard& w = Whole();
  bench::MapDriveC();
  bench::RunInTurns(state,
                    {{"zub", [](double& s) { return bench::RunZubBatch(kRa, {"--dupes"}, 1, s); }},
                     {"floor", [&w](double& s) { return DupesFloor(w, s); }}},
                    kRounds);
}

void BM_BoardList(benchmark::State& state) {
  const WholeBoard& w = Whole();
  bench::MapDriveC();
  std::vector<std::string> cat{"cat"};
  cat.insert(cat.end(), w.lists.begin(), w.lists.end());
  bench::RunInTurns(state,
                    {{"zub", [](double& s) { return bench::RunZubBatch(kRa, {"--list"}, 0, s); }},
                     {"cat", [&cat](double& s) { return bench::RunProgram(cat, 0, s); }},
                     {"fstatat", [&w](double& s) { return ReadListsAndDirectories(w, true, s); }}},
                    kRounds);
}

}  // namespace

BENCHMARK(BM_BoardFind)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardDupes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardList)->Iterations(1)->Unit(benchmark::kMillisecond);
