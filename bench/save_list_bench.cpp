// Saving a long list: CommitChanges of a 10,000-line FILES.BBS (in capitals
// on disk), loaded from disk, 100 of its lines edited, nothing stamped, moved or purged, against
// writing the same bytes with plain calls, fsynced and renamed into place.
// Measured in turns; the list is written anew before each save. The same
// with Russian texts under code page 866 and UTF-8, against the same under
// 437.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_tree.h"
#include "bench/in_turns.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/shell/start_up.h"
#include "platform/charset/code_page.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"

namespace {

constexpr int kLines = 10000;
constexpr int kEditEvery = 100;

// Files with continuation lines, as real lists have them: every fourth line
// a file, the three after it its description's further lines.
// The texts of a list and its edits, in one code page's bytes.
struct Texts {
  std::string first, further, edited;
};

const Texts kAscii{"The first line of the description of file ", "| a further line of it, number ",
                   "An edited description"};
const Texts kRussian{"Первая строка описания файла ", "| его следующая строка, номер ", "Новое описание"};

Texts InCp866(const Texts& t) {
  return {bench::Cp866(t.first), bench::Cp866(t.further), bench::Cp866(t.edited)};
}

std::string TheList(const Texts& texts) {
  std::string list;
  for (int i = 0; i < kLines; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%07d.ZIP", i);
    list += i % 4 == 0 ? bench::ListLine(name, texts.first + std::to_string(i))
                       : std::string(31, ' ') + texts.further + std::to_string(i);
    list += "\r\n";
  }
  return list;
}

// C:\<dirName>\FILES.BBS written anew, loaded as a visit loads it with the
// board in code page `page`, edited and saved.
std::string ZubSave(const std::string& dirName, const Texts& texts, charset::CodePageId page,
                    double& seconds) {
  const std::string list = TheList(texts);
  // The directory is made once: both ways create their file in one that
  // exists.
  const std::string dir = bench::ScratchRoot() + "/" + dirName;
  if (!bench::Exists(dir)) bench::MakeDirs(dir);
  bench::WriteBytes(dir + "/FILES.BBS", list);
  bench::SyncAll();
  bench::MapDriveC();
  bench::InMemoryMachine();
  bench::TheBoard().Options.CodePage = page;
  ApplyBoardOptions(bench::TheConsole(), bench::TheBoard());
  const std::string dosDir = "C:\\" + dirName + "\\";
  if (std::string error = bench::OpenAreaAsVisited(dosDir.c_str()); !error.empty()) return error;
  AreaList& area = bench::TheList();
  try {
    for (int i = 1; i <= area.Count(); i += kEditEvery) area.At(i).Description = texts.edited;
    const double start = bench::Now();
    bench::CommitOpenArea();
    seconds = bench::Now() - start;
  } catch (const ProgramExit& e) {
    return "the save ended the program with code " + std::to_string(e.code);
  }
  const std::string saved = bench::ReadBytes(dir + "/FILES.BBS");
  return saved.size() > list.size() / 2 && saved != list ? "" : "the list was not saved as edited";
}

// The bytes zub wrote, written beside the list, fsynced and renamed over it.
std::string PlainSave(double& seconds) {
  const std::string dir = bench::ScratchRoot() + "/SAVE";
  const std::string bytes = bench::ReadBytes(dir + "/FILES.BBS");
  if (bytes.empty()) return "no saved list to write again";
  bench::SyncAll();
  const double start = bench::Now();
  const bool whole = bench::ReplaceDurably(dir + "/FILES.BBS", bytes);
  seconds = bench::Now() - start;
  return whole ? "" : "the write was short";
}

void BM_SaveList(benchmark::State& state) {
  bench::RunInTurns(
      state,
      {{"zub", [](double& s) { return ZubSave("SAVE", kAscii, charset::CodePageId::Cp437, s); }},
       {"plain", PlainSave}},
      15);
}

// The same list with Russian texts in the bytes of `page`, saved with the
// board in that code page and, in turns, in 437.
void BM_SaveListPage(benchmark::State& state, charset::CodePageId page) {
  const bool utf8 = page == charset::CodePageId::Utf8;
  const Texts texts = utf8 ? kRussian : InCp866(kRussian);
  const std::string dir = utf8 ? "SAVEUTF8" : "SAVE866";
  bench::RunInTurns(
      state,
      {{"zub", [&](double& s) { return ZubSave(dir, texts, page, s); }},
       {"cp437", [&](double& s) { return ZubSave(dir, texts, charset::CodePageId::Cp437, s); }}},
      15);
}

}  // namespace

BENCHMARK(BM_SaveList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveListPage, cp866, charset::CodePageId::Cp866)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveListPage, utf8, charset::CodePageId::Utf8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
