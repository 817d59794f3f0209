// Loading an area: a FILES.BBS in capitals of 600 or 10,000 lines merged
// with a directory of 10,000 files of lower-case names, against the bare
// scan of the same directory (readdir and stat of every entry, as ls -l
// does); and the 65,000 lines of C:\LOWER\ with its 65,000 files, against
// readdir and fstatat of that directory. Each in turns with its reference;
// the directory search alone (FindFirst and FindNext) in turns with them.
// The 65,000 again with half the names long under long-names = yes, against
// the same readdir and fstatat; and the 10,000 lines with Russian
// descriptions under code page 866 and UTF-8, against the same under 437.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/load_list.h"
#include "editor/shell/start_up.h"
#include "platform/charset/code_page.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"

namespace {

constexpr int kDirFiles = 10000;
// Of each list, this part of its lines names files that are not there.
constexpr int kMissingPart = 30;

// C:\LOAD\: 10,000 files. The list of C:\LIST600\ and C:\LIST10K\ names
// files spread over the directory, one line in 30 a file that is absent.
// The descriptions are in the code page of `listed` and `gone` (ASCII by
// default).
std::string ListOf(int lines, const std::string& listed = "A listed file, number ",
                   const std::string& gone = "A file no longer there") {
  std::string list;
  const int missing = lines / kMissingPart;
  const int present = lines - missing;
  for (int i = 0; i < present; ++i)
    list +=
        bench::ListLine(bench::ListedName('F', 1 + i * (kDirFiles / present)), listed + std::to_string(i)) +
        "\r\n";
  for (int i = 0; i < missing; ++i)
    list += bench::ListLine("GONE" + std::to_string(i) + ".ZIP", gone) + "\r\n";
  return list;
}

// The 10,000-line list with Russian descriptions, in UTF-8 or code page 866.
const char kListedRu[] = "Архив программы для DOS, номер ";
const char kGoneRu[] = "Этого файла больше нет";

const std::string& LoadTree() {
  static const std::string dir = [] {
    const std::string d = bench::FreshDir("LOAD");
    bench::FillLowerCase(d, 'F', kDirFiles);
    const std::time_t when = 820000000;  // 1995
    for (int n = 1; n <= kDirFiles; ++n) bench::SetMtime(d + "/" + bench::DiskName('F', n), when + n * 60);
    bench::WriteBytes(bench::FreshDir("LIST600") + "/FILES.BBS", ListOf(600));
    bench::WriteBytes(bench::FreshDir("LIST10K") + "/FILES.BBS", ListOf(10000));
    bench::WriteBytes(bench::FreshDir("LIST866") + "/FILES.BBS",
                      ListOf(10000, bench::Cp866(kListedRu), bench::Cp866(kGoneRu)));
    bench::WriteBytes(bench::FreshDir("LISTUTF8") + "/FILES.BBS", ListOf(10000, kListedRu, kGoneRu));
    bench::SyncAll();
    return d;
  }();
  return dir;
}

dos::File ListFile;

// The zub.conf settings a load is measured under.
struct Conf {
  bool longNames = false;
  charset::CodePageId page = charset::CodePageId::Cp437;
};

// Opens the area's list and loads it with the directory, as a visit does,
// under the board's settings of `conf`: an error text when it does not come
// out as `expected` entries.
std::string ZubLoad(const char* fileDir, const char* listDir, int expected, double& seconds,
                    const Conf& conf = {}) {
  bench::MapDriveC();
  bench::InMemoryMachine();
  bench::TheBoard().Options.LongNames = conf.longNames;
  bench::TheBoard().Options.CodePage = conf.page;
  ApplyBoardOptions(bench::TheConsole(), bench::TheBoard());
  bench::TheList().FileDir = fileDir;
  bench::TheList().ListDir = listDir;
  const std::string listPath = std::string(listDir) + "files.bbs";
  const double start = bench::Now();
  try {
    // The open and the load in one directory index, as a visit makes them.
    const dos::DirectoryIndex index;
    if (dos::TextOpenRead(ListFile, listPath) != dos::kOk) return "files.bbs does not open";
    LoadList(bench::TheList(), ListFile, bench::TheBoard().StartStamp);
  } catch (const ProgramExit& e) {
    dos::SetNameRule(dos::NameRule::Dos);
    return "the load ended the program with code " + std::to_string(e.code);
  }
  seconds = bench::Now() - start;
  // The name rule is the process's: the other benchmarks search by the DOS
  // one.
  dos::SetNameRule(dos::NameRule::Dos);
  return bench::TheList().Count() == expected ? "" : "the loaded list is not the one expected";
}

// readdir, and stat of each entry by its whole path (statByPath) or fstatat
// from the open directory.
std::string Scan(const std::string& dir, bool statByPath, double& seconds) {
  const double start = bench::Now();
  const int seen =
      bench::ReadDirectory(dir, statByPath ? bench::EntryStat::ByPath : bench::EntryStat::FromDirectory);
  seconds = bench::Now() - start;
  benchmark::DoNotOptimize(seen);
  return seen < 0 ? "the directory does not open" : "";
}

std::string Search(const char* pattern, int expected, double& seconds) {
  bench::MapDriveC();
  const double start = bench::Now();
  int seen = 0;
  dos::SearchRec rec;
  for (uint16_t s = dos::FindFirst(pattern, dos::kDirectory, rec); s == dos::kOk; s = dos::FindNext(rec))
    ++seen;
  dos::FindClose(rec);
  seconds = bench::Now() - start;
  return seen == expected ? "" : "the search did not find every file";
}

void BM_LoadList(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string& dir = LoadTree();
  // Every file the list does not name comes in after its lines.
  const int expected = lines + kDirFiles - (lines - lines / kMissingPart);
  const char* listDir = lines == 600 ? "C:\\LIST600\\" : "C:\\LIST10K\\";
  bench::RunInTurns(state,
                    {{"zub", [&](double& s) { return ZubLoad("C:\\LOAD\\", listDir, expected, s); }},
                     {"scan", [&](double& s) { return Scan(dir, true, s); }},
                     {"search", [](double& s) { return Search("C:\\LOAD\\*.*", kDirFiles, s); }}},
                    9);
}

// C:\LOWER\: its list names every file, so the load has 65,000 entries and
// one for FILES.BBS itself.
void BM_LoadLower(benchmark::State& state) {
  const bench::LowerArea& area = bench::Lower();
  bench::RunInTurns(
      state,
      {{"zub", [](double& s) { return ZubLoad("C:\\LOWER\\", "C:\\LOWER\\", bench::kLowerFiles, s); }},
       {"scan", [&](double& s) { return Scan(area.dir, false, s); }},
       {"search", [](double& s) { return Search("C:\\LOWER\\*.*", bench::kLowerFiles + 1, s); }}},
      7);
}

// C:\LONGNAME\: the same, half the names long (some with blanks), under
// long-names = yes; its list names every file as zub writes it.
void BM_LoadLongNames(benchmark::State& state) {
  const bench::LowerArea& area = bench::LongNamed();
  bench::RunInTurns(state,
                    {{"zub",
                      [](double& s) {
                        return ZubLoad("C:\\LONGNAME\\", "C:\\LONGNAME\\", bench::kLowerFiles, s,
                                       Conf{true, charset::CodePageId::Cp437});
                      }},
                     {"scan", [&](double& s) { return Scan(area.dir, false, s); }}},
                    7);
}

// The 10,000-line list of Russian descriptions in the bytes of `page`,
// loaded with the board in that code page and, in turns, in 437.
void BM_LoadListPage(benchmark::State& state, charset::CodePageId page) {
  LoadTree();
  const int expected = 10000 + kDirFiles - (10000 - 10000 / kMissingPart);
  const char* listDir = page == charset::CodePageId::Utf8 ? "C:\\LISTUTF8\\" : "C:\\LIST866\\";
  bench::RunInTurns(state,
                    {{"zub",
                      [&](double& s) {
                        return ZubLoad("C:\\LOAD\\", listDir, expected, s, Conf{false, page});
                      }},
                     {"cp437", [&](double& s) { return ZubLoad("C:\\LOAD\\", listDir, expected, s); }}},
                    15);
}

}  // namespace

BENCHMARK(BM_LoadList)->Arg(600)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLower)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLongNames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadListPage, cp866, charset::CodePageId::Cp866)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadListPage, utf8, charset::CodePageId::Utf8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
