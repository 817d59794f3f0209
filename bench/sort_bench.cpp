// Sorting 600 and 65,535 entries by each mode ('N' name, 'F' file date, 'D'
// description) with SortRun: the time per sort, against std::stable_sort of
// the entry numbers by the same keys and the entries then put in that order,
// in turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/bench_tree.h"
#include "bench/in_turns.h"
#include "common/text.h"
#include "editor/filelist/entry_order.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/sort_runs.h"

namespace {

// `entries` entries in no order: names of 8 letters, dates over ten years,
// descriptions of a few words; no comment line, so one run.
AreaList MakeUnsorted(int entries) {
  AreaList made;
  bench::Lcg lcg{12345};
  static const char* const kWords[] = {"Archive", "utility", "for", "DOS", "game", "shareware", "update",
                                       "viewer",  "GIF",     "of",  "the", "BBS",  "door",      "v2.1"};
  for (int i = 1; i <= entries; ++i) {
    FileEntry e{};
    char name[13];
    for (int k = 0; k < 8; ++k) name[k] = static_cast<char>('A' + lcg.Below(26));
    std::snprintf(name + 8, sizeof name - 8, ".ZIP");
    e.Name = name;
    std::string d;
    for (int w = 0, n = 3 + static_cast<int>(lcg.Below(5)); w < n; ++w)
      d += std::string(w ? " " : "") + kWords[lcg.Below(sizeof kWords / sizeof kWords[0])];
    e.Description = d;
    e.Date = DateTime{static_cast<uint16_t>(1986 + lcg.Below(10)), static_cast<uint16_t>(1 + lcg.Below(12)),
                      static_cast<uint16_t>(1 + lcg.Below(28)),    static_cast<uint16_t>(lcg.Below(24)),
                      static_cast<uint16_t>(lcg.Below(60)),        static_cast<uint16_t>(lcg.Below(60))};
    e.Keep = true;
    made.Entries.push_back(e);
  }
  return made;
}

const AreaList& Unsorted(int entries) {
  static const AreaList small = MakeUnsorted(600);
  static const AreaList large = MakeUnsorted(kMaxEntries);
  return entries == 600 ? small : large;
}

int DayOf(const DateTime& d) { return (d.Year * 12 + d.Month) * 32 + d.Day; }

bool InOrder(char mode) {
  for (int i = 1; i < bench::TheList().Count(); ++i) {
    const FileEntry& a = bench::TheList().At(i);
    const FileEntry& b = bench::TheList().At(i + 1);
    if (mode == 'N' && CompareTextIgnoringCase(a.Name, b.Name) > 0) return false;
    if (mode == 'D' && CompareText(a.Description, b.Description) > 0) return false;
    if (mode == 'F' && DayOf(a.Date) > DayOf(b.Date)) return false;
  }
  return true;
}

std::string ZubSort(char mode, int entries, double& seconds) {
  bench::TheList() = Unsorted(entries);
  const double start = bench::Now();
  SortRun(bench::TheList(), 1, entries, static_cast<SortMode>(mode));
  seconds = bench::Now() - start;
  return InOrder(mode) ? "" : "the list is not in order";
}

// The least a stable sort by zub's keys does: std::stable_sort of the entry
// numbers by the key zub's sort uses (the name without regard to letter
// case, the description in exact case, the day of the file's date), then the
// entries put in that order as zub puts them.
std::string StableSort(char mode, int entries, double& seconds) {
  AreaList& list = bench::TheList();
  list = Unsorted(entries);
  const double start = bench::Now();
  EntryOrder order = UnchangedOrder(list.Count());
  std::stable_sort(order.begin(), order.end(), [mode, &list](int32_t i, int32_t j) {
    const FileEntry& a = list.At(i);
    const FileEntry& b = list.At(j);
    if (mode == 'F') return DayOf(a.Date) < DayOf(b.Date);
    if (mode == 'D') return CompareText(a.Description, b.Description) < 0;
    return CompareTextIgnoringCase(a.Name, b.Name) < 0;
  });
  ApplyOrder(list, order);
  seconds = bench::Now() - start;
  return InOrder(mode) ? "" : "the list is not in order";
}

void BM_Sort(benchmark::State& state, char mode, int entries) {
  bench::RunInTurns(state,
                    {{"zub", [=](double& s) { return ZubSort(mode, entries, s); }},
                     {"stable", [=](double& s) { return StableSort(mode, entries, s); }}},
                    entries == 600 ? 51 : 7);
}

void Register() {
  for (const int entries : {600, static_cast<int>(kMaxEntries)}) {
    for (const char mode : {'N', 'F', 'D'}) {
      const std::string m = std::string(1, mode) + "/" + std::to_string(entries);
      benchmark::RegisterBenchmark(("BM_Sort/" + m).c_str(), BM_Sort, mode, entries)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

const bool kRegistered = (Register(), true);

}  // namespace
