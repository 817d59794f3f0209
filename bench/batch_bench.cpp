// The real zub's batch mode as a whole process, from the fork to its exit:
// --check of an area of 65,000 files against readdir and stat of them, and
// --add of 2,000 new ZIP files, each with a FILE_ID.DIZ, against reading
// those members with libarchive alone; and --check of 65,000 files, half of
// long names, under long-names = yes, against readdir and fstatat of them.
// Measured in turns.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/batch_process.h"
#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "tests/support/archive_maker.h"

namespace {

constexpr int kCheckFiles = 65000;
constexpr int kCheckChanged = 50;  // files gone from the area, and files new in it
constexpr int kAddFiles = 2000;
constexpr int kRounds = 21;

// The name a list gives a file ("F00001.ZIP"), and the one it has on disk,
// in lower case as uploads come ("f00001.zip").
std::string FileName(const char* stem, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%05d.ZIP", stem, n);
  return name;
}

std::string DiskName(const char* stem, int n) {
  std::string name = FileName(stem, n);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// C:\BATCH\FLSEARCH.CTL naming the two areas.
void WriteCatalogue() {
  bench::MakeDirs(bench::ScratchRoot() + "/BATCH");
  bench::WriteBytes(bench::ScratchRoot() + "/BATCH/FLSEARCH.CTL",
                    "C:\\CHECK Checked_area\r\nC:\\ADD Uploads\r\n");
}

// The area's FILES.BBS: the lines given, then 50 of files that are gone;
// then everything written is synced.
void WriteCheckList(const std::string& dir, std::string list) {
  for (int n = 1; n <= kCheckChanged; ++n) list += bench::ListLine(FileName("G", n), "A file gone") + "\r\n";
  bench::WriteBytes(dir + "/FILES.BBS", list);
  bench::SyncAll();
}

// C:\CHECK\: 65,000 files of lower-case names and their list in capitals,
// which names 64,950 of them and 50 that are gone.
const std::string& CheckTree() {
  static const std::string dir = [] {
    WriteCatalogue();
    const std::string d = bench::FreshDir("CHECK");
    std::string list;
    for (int n = 1; n <= kCheckFiles; ++n) {
      bench::WriteBytes(d + "/" + DiskName("F", n), "");
      if (n <= kCheckFiles - kCheckChanged)
        list += bench::ListLine(FileName("F", n), "A file of the area") + "\r\n";
    }
    WriteCheckList(d, std::move(list));
    return d;
  }();
  return dir;
}

std::string ReadDirAndStat(const std::string& dir, bench::EntryStat stat, double& seconds) {
  const double start = bench::Now();
  const int seen = bench::ReadDirectory(dir, stat);
  seconds = bench::Now() - start;
  if (seen < 0) return "cannot open the directory";
  return seen == kCheckFiles + 3 ? "" : "the directory is not the one made";
}

void BM_BatchCheck(benchmark::State& state) {
  const std::string& dir = CheckTree();
  bench::MapDriveC();
  bench::RunInTurns(
      state,
      {{"zub",
        [](double& s) {
          return bench::RunZubBatch("C:\\BATCH", {"--check", "Checked area"}, 1, s);
        }},
       {"readdir_stat", [&dir](double& s) { return ReadDirAndStat(dir, bench::EntryStat::ByPath, s); }}},
      kRounds);
}

// C:\CHECKLN\: the same under long-names = yes, half the names long (some
// with blanks): 65,000 files and a list naming 64,950 of them as zub writes
// them, and 50 that are gone. Its board, C:\BATCHLN\, has a zub.conf that
// sets long-names.
const std::string& CheckLongTree() {
  static const std::string dir = [] {
    const std::string system = bench::FreshDir("BATCHLN");
    bench::WriteBytes(system + "/FLSEARCH.CTL", "C:\\CHECKLN Long_named_area\r\n");
    bench::WriteBytes(system + "/zub.conf", "long-names = yes\n");
    const std::string d = bench::FreshDir("CHECKLN");
    bench::FillMixedNames(d, kCheckFiles);
    std::string list;
    for (int n = 1; n <= kCheckFiles - kCheckChanged; ++n)
      list += bench::ListLine(bench::MixedListedName(n), "A file of the area") + "\r\n";
    WriteCheckList(d, std::move(list));
    return d;
  }();
  return dir;
}

void BM_BatchCheckLongNames(benchmark::State& state) {
  const std::string& dir = CheckLongTree();
  bench::MapDriveC();
  bench::RunInTurns(state,
                    {{"zub",
                      [](double& s) {
                        return bench::RunZubBatch("C:\\BATCHLN", {"--check", "Long named area"}, 1, s);
                      }},
                     {"readdir_fstatat",
                      [&dir](double& s) { return ReadDirAndStat(dir, bench::EntryStat::FromDirectory, s); }}},
                    kRounds);
  // What the check found: the 50 gone and the 50 unlisted, and no long name
  // read as anything else.
  const std::string command =
      "'" + bench::ZubProgram() + "' 'RA=C:\\BATCHLN' --check 'Long named area' 2>/dev/null";
  int missing = 0, unlisted = 0, other = 0;
  if (FILE* p = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, p) != nullptr) {
      const std::string l = line;
      if (l.find("\tmissing\tG") != std::string::npos) {
        ++missing;
      } else if (l.find("\tunlisted\t") != std::string::npos) {
        ++unlisted;
      } else {
        ++other;
      }
    }
    pclose(p);
  }
  if (missing != kCheckChanged || unlisted != kCheckChanged || other != 0)
    state.SkipWithError("the check did not find the area's changes alone");
}

// C:\ADD\: a list of 100 lines, and 2,000 new ZIP files of lower-case
// names, of a few members each, FILE_ID.DIZ among them.
const std::string kAddList = [] {
  std::string list;
  for (int n = 1; n <= 100; ++n) list += bench::ListLine(FileName("OLD", n), "Listed before") + "\r\n";
  return list;
}();

const std::string& AddTree() {
  static const std::string dir = [] {
    WriteCatalogue();
    const std::string d = bench::FreshDir("ADD");
    for (int n = 1; n <= kAddFiles; ++n) {
      const std::string diz =
          "Upload number " + std::to_string(n) + " - a tool of some use\r\nfor DOS 3.3 and up\r\n";
      bench::WriteBytes(d + "/" + DiskName("NEW", n),
                        MakeArchive(ArchiveKind::Zip, {{"README.TXT", std::string(2000, 'r')},
                                                       {"TOOL.EXE", std::string(20000, 'x')},
                                                       {"FILE_ID.DIZ", diz}}));
    }
    bench::WriteBytes(d + "/FILES.BBS", kAddList);
    bench::SyncAll();
    return d;
  }();
  return dir;
}

// The list as it was before the add, written to disk outside the timing.
std::string AddWithZub(const std::string& dir, double& s) {
  bench::WriteBytes(dir + "/FILES.BBS", kAddList);
  bench::SyncAll();
  return bench::RunZubBatch("C:\\BATCH", {"--add", "Uploads"}, 0, s);
}

// Each archive opened with libarchive, its members passed to FILE_ID.DIZ
// and that member read.
std::string ReadMembers(const std::string& dir, double& seconds) {
  const double start = bench::Now();
  int read = 0;
  std::vector<char> member(65537);
  for (int n = 1; n <= kAddFiles; ++n) {
    archive* a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    if (archive_read_open_filename(a, (dir + "/" + DiskName("NEW", n)).c_str(), 65536) == ARCHIVE_OK) {
      archive_entry* e;
      while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
        if (strcasecmp(archive_entry_pathname(e), "FILE_ID.DIZ") != 0) continue;
        if (archive_read_data(a, member.data(), member.size()) > 0) ++read;
        break;
      }
    }
    archive_read_free(a);
  }
  seconds = bench::Now() - start;
  return read == kAddFiles ? "" : "not every FILE_ID.DIZ was read";
}

void BM_BatchAdd(benchmark::State& state) {
  const std::string& dir = AddTree();
  bench::MapDriveC();
  bench::RunInTurns(state,
                    {{"zub", [&dir](double& s) { return AddWithZub(dir, s); }},
                     {"libarchive", [&dir](double& s) { return ReadMembers(dir, s); }}},
                    kRounds);
  // The last add is the one to look at: every file in, named as on disk,
  // with its second line.
  std::string list;
  if (FILE* f = std::fopen((dir + "/FILES.BBS").c_str(), "rb")) {
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) list.append(buf, n);
    std::fclose(f);
  }
  if (list.size() < kAddList.size() ||
      list.find(bench::ListLine(DiskName("NEW", kAddFiles), "Upload number 2000 - a tool of some use") +
                "\r\n              for DOS 3.3 and up\r\n") == std::string::npos)
    state.SkipWithError("the list after the add is not the one expected");
}

}  // namespace

BENCHMARK(BM_BatchCheck)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchAdd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchCheckLongNames)->Iterations(1)->Unit(benchmark::kMillisecond);
