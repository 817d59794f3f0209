// The table of figures: each measured value beside the reference measured in
// the same run, their ratio, the goal and whether it was met.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bench/results.h"

namespace bench {

namespace {

struct Row {
  std::string figure, measured, reference, ratio, goal, met;
};

std::string Number(double v) {
  char s[32];
  const double a = std::fabs(v);
  std::snprintf(s, sizeof s,
                a == 0    ? "%.0f"
                : a < 1   ? "%.3f"
                : a < 10  ? "%.2f"
                : a < 100 ? "%.1f"
                          : "%.0f",
                v);
  return s;
}

std::string Short(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

std::string Missing(const Result* r) {
  if (r == nullptr) return "not run";
  if (r->error.rfind("skipped", 0) == 0) return r->error;
  return "failed: " + r->error;
}

bool Usable(const Result* r) { return r != nullptr && r->ok; }

double Counter(const Result* r, const char* name) {
  const auto it = r->counters.find(name);
  return it == r->counters.end() ? NAN : it->second;
}

// Bytes sent for one kind of change against the cells that changed.
Row BytesRow(const std::string& figure, const char* prefix, double goal) {
  const Result* t = FindResult("BM_TerminalOutput");
  Row row{figure, "", "", "", "<= " + Short(goal) + " B/cell", "-"};
  if (!Usable(t)) {
    row.measured = Missing(t);
    return row;
  }
  const double bytes = Counter(t, (std::string(prefix) + "_bytes").c_str());
  const double cells = Counter(t, (std::string(prefix) + "_cells").c_str());
  row.measured = Number(bytes) + " bytes";
  row.reference = Number(cells) + " cells changed";
  if (cells > 0) {
    row.ratio = Number(bytes / cells) + " B/cell";
    row.met = bytes / cells <= goal ? "yes" : "NO";
  }
  return row;
}

// The time from a key reaching the terminal to the last byte of its screen
// coming back (median), against the goal; the reference column splits it
// into reading the key, the program's work, the present and the delivery.
Row KeyRow(const std::string& figure, const std::string& kind, bool judged) {
  const Result* t = FindResult("BM_TerminalOutput");
  Row row{figure, "", "", "", judged ? "< 1 ms" : "-", "-"};
  if (!Usable(t)) {
    row.measured = Missing(t);
    return row;
  }
  const auto part = [&](const char* name) { return Number(Counter(t, (kind + "_" + name + "_ms").c_str())); };
  const double ms = Counter(t, (kind + "_ms").c_str());
  row.measured = Number(ms) + " ms median";
  if (judged) row.measured += ", worst key " + Number(Counter(t, "key_max_ms")) + " ms";
  row.reference = "key " + part("decode") + " + program " + part("program") + " + present " +
                  part("present") + " + delivery " + part("delivery") + " ms";
  row.ratio = Number(ms / 1.0) + "x of 1 ms";
  if (judged) row.met = ms < 1.0 ? "yes" : "NO";
  return row;
}

// CPU used while waiting for a key, against the time waited; the clock tick
// is the least that can be measured.
Row IdleRow(const std::string& figure, const char* key) {
  const Result* t = FindResult(key);
  Row row{figure, "", "", "", "none measurable", "-"};
  if (!Usable(t)) {
    row.measured = Missing(t);
    return row;
  }
  const double cpu = Counter(t, "cpu_ms");
  const double wall = Counter(t, "wall_s");
  row.measured = Number(cpu) + " ms CPU, " + Short(Counter(t, "wakeups")) + " wake-ups";
  row.reference = Number(wall) + " s waited (tick " + Number(Counter(t, "tick_ms")) + " ms)";
  row.ratio = Number(100 * cpu / (wall * 1000)) + "% CPU";
  row.met = cpu == 0 ? "yes" : "NO";
  return row;
}

// "1.23x (1.10-1.40x, 15 pairs)": the median ratio of the pairs and their
// spread.
std::string PairRatio(double median, double lo, double hi, double pairs) {
  return Number(median) + "x (" + Number(lo) + "-" + Number(hi) + "x, " + Short(pairs) + " pairs)";
}

// From the counters of one benchmark that measured both in turns. When the
// measured way is the one judged ("zub") the ratio is the median of the
// round-by-round pairs, its spread beside it; otherwise the ratio of the
// two medians.
Row TurnsRow(const std::string& figure, const char* key, const char* counter, const char* refCounter,
             const std::string& refName, double goal) {
  const Result* t = FindResult(key);
  Row row{figure, "", "", "", goal > 0 ? "<= " + Short(goal) + "x" : "-", "-"};
  if (!Usable(t)) {
    row.measured = Missing(t);
    return row;
  }
  const double m = Counter(t, counter);
  const double r = Counter(t, refCounter);
  row.measured = Number(m) + " ms";
  row.reference = Number(r) + " ms " + refName;
  std::string refWay(refCounter);
  refWay.resize(refWay.size() - 3);  // without "_ms"
  const double paired = Counter(t, (refWay + "_ratio").c_str());
  double ratio = NAN;
  if (std::string(counter) == "zub_ms" && !std::isnan(paired)) {
    ratio = paired;
    row.ratio = PairRatio(paired, Counter(t, (refWay + "_ratio_lo").c_str()),
                          Counter(t, (refWay + "_ratio_hi").c_str()), Counter(t, "pairs"));
  } else if (r > 0) {
    ratio = m / r;
    row.ratio = Number(ratio) + "x of the medians";
  }
  if (goal > 0 && !std::isnan(ratio)) row.met = ratio <= goal ? "yes" : "NO";
  return row;
}

// Peak memory against the list's own bytes and a budget for each entry; the
// peaks at the steps before the last one (counter "<step>_mb") beside it.
Row MemoryRow(const std::string& figure, const char* key,
              const std::vector<std::pair<const char*, const char*>>& earlier, double bytesPerEntry,
              double goal) {
  const Result* t = FindResult(key);
  Row row{figure, "", "", "", "<= " + Short(goal) + "x", "-"};
  if (!Usable(t)) {
    row.measured = Missing(t);
    return row;
  }
  const double peak = Counter(t, "peak_mb");
  const double list = Counter(t, "list_mb");
  const double entries = Counter(t, "entries");
  const double budget = list + entries * bytesPerEntry / 1e6;
  row.measured = Number(peak) + " MB (" + Number(Counter(t, "peak_lo_mb")) + "-" +
                 Number(Counter(t, "peak_hi_mb")) + " MB over " + Short(Counter(t, "runs")) + " runs";
  for (const auto& [counter, shown] : earlier)
    row.measured += std::string("; ") + Number(Counter(t, counter)) + " MB " + shown;
  row.measured += ")";
  row.reference = Number(budget) + " MB: the list's " + Number(list) + " MB + " + Short(bytesPerEntry) +
                  " B x " + Short(entries) + " entries";
  if (budget > 0) {
    row.ratio = Number(peak / budget) + "x";
    row.met = peak / budget <= goal ? "yes" : "NO";
  }
  return row;
}

std::string Mb(double bytes) { return Number(bytes / (1024 * 1024)) + " MB"; }

// The memory the undo history holds after its changes, against the list it
// belongs to; the goal is an amount, not a ratio.
Row MemoryRow(const std::string& figure, const char* key, double goalBytes) {
  const Result* t = FindResult(key);
  Row row{figure, "", "", "", "<= " + Mb(goalBytes), "-"};
  if (!Usable(t)) {
    row.measured = Missing(t);
    return row;
  }
  const double history = Counter(t, "history_bytes");
  const double list = Counter(t, "list_bytes");
  row.measured = Mb(history) + " history (process peak +" + Mb(Counter(t, "peak_rise_bytes")) + " with it)";
  row.reference = Mb(list) + " the list itself";
  if (list > 0) row.ratio = Number(history / list) + "x";
  row.met = history <= goalBytes ? "yes" : "NO";
  return row;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  rows.push_back(TurnsRow("1 LoadList: 600-line FILES.BBS + 10,000 lower-case files", "BM_LoadList/600",
                          "zub_ms", "scan_ms", "readdir+stat", 1.5));
  rows.push_back(TurnsRow("1 LoadList: 10,000-line FILES.BBS + 10,000 lower-case files", "BM_LoadList/10000",
                          "zub_ms", "scan_ms", "readdir+stat", 1.5));
  rows.push_back(TurnsRow("1 (part) the directory search alone, 10,000 files", "BM_LoadList/10000",
                          "search_ms", "scan_ms", "readdir+stat", 0));
  rows.push_back(TurnsRow("1 Load 65,000 lines + 65,000 lower-case files, FILES.BBS in capitals",
                          "BM_LoadLower", "zub_ms", "scan_ms", "readdir+fstatat", 1.5));
  rows.push_back(TurnsRow("1 (part) the directory search alone, 65,000 files", "BM_LoadLower", "search_ms",
                          "scan_ms", "readdir+fstatat", 0));
  rows.push_back(TurnsRow("2 CommitChanges: 600 entries, 50 moves, 50 purges", "BM_Commit", "zub_ms",
                          "plain_ms", "write+rename+unlink", 2));
  rows.push_back(TurnsRow("2 CommitChanges against the durable minimum", "BM_Commit", "zub_ms", "durable_ms",
                          "the same + fsync of the lists and directories", 1.25));
  rows.push_back(TurnsRow("2 (part) against the durable minimum with its unlinks in parallel", "BM_Commit",
                          "zub_ms", "sidebyside_ms", "the same, four unlinks at a time", 0));
  rows.push_back(TurnsRow("2 Saving a 10,000-line FILES.BBS, 100 lines edited", "BM_SaveList", "zub_ms",
                          "plain_ms", "write+fsync+rename", 2));
  rows.push_back(TurnsRow("2 F1 with 1,000 stamps, 65,000 lower-case files", "BM_CommitStamps", "zub_ms",
                          "plain_ms", "1,000 utimensat", 2));
  rows.push_back(TurnsRow("2 F1 with 1,000 stamps, 65,000 lower-case files, on the terminal",
                          "BM_CommitStampsOnTerminal", "zub_ms", "plain_ms", "1,000 utimensat", 2));
  rows.push_back(TurnsRow("2 F1 with one edit, 65,000 entries", "BM_CommitOneEdit", "zub_ms", "plain_ms",
                          "write+fsync+rename+directory fsync", 1.5));
  {
    Row row = TurnsRow("3 Move a 200 MB file within one file system", "BM_MoveBigFile", "zub_ms", "mv_ms",
                       "mv", 1.5);
    const Result* t = FindResult("BM_MoveBigFile");
    row.goal = "<= 1.5x, < 10 ms";
    if (Usable(t) && row.met == "yes" && Counter(t, "zub_ms") >= 10) row.met = "NO";
    rows.push_back(row);
  }
  rows.push_back(TurnsRow("3 Move a 200 MB file from a tmpfs to the disk", "BM_MoveBigFileAcross", "zub_ms",
                          "mv_fsync_ms", "mv, then fsync of the copy", 1.1));
  rows.push_back(TurnsRow("3 (part) mv alone from the tmpfs (no sync)", "BM_MoveBigFileAcross", "mv_ms",
                          "mv_fsync_ms", "mv, then fsync of the copy", 0));
  struct SortSize {
    const char* key;
    const char* shown;
    double goal;
  };
  for (const SortSize& size : {SortSize{"600", "600", 0}, SortSize{"65535", "65,535", 3}})
    for (const char* mode : {"N", "F", "D"}) {
      const std::string key = std::string("BM_Sort/") + mode + "/" + size.key;
      rows.push_back(TurnsRow(std::string("4 SortRun of ") + size.shown + " entries, mode " + mode,
                              key.c_str(), "zub_ms", "stable_ms", "std::stable_sort of the entry numbers",
                              size.goal));
    }
  rows.push_back(MemoryRow("4 Peak memory, 65,000 entries, after a sort", "BM_PeakMemory",
                           {{"open_mb", "with the list open"}}, 300, 1));
  rows.push_back(MemoryRow("4 Peak memory, 65,000 entries, after a save and a second visit",
                           "BM_PeakMemoryRevisit",
                           {{"open_mb", "with the list open"}, {"saved_mb", "after the save"}}, 300, 1));
  rows.push_back(BytesRow("5 Terminal: cursor move (Down)", "move", 3));
  rows.push_back(BytesRow("5 Terminal: page change (PgDn)", "page", 3));
  rows.push_back(BytesRow("5 Terminal: full repaint (chooser to list)", "full", 3));
  rows.push_back(BytesRow("5 Terminal: all of them on average", "all", 3));
  rows.push_back(KeyRow("5 Terminal: Down, key to its screen sent", "move", true));
  rows.push_back(KeyRow("5 Terminal: PgDn, key to its screen sent", "page", true));
  rows.push_back(KeyRow("5 Terminal: Enter, chooser to the loaded list", "full", false));
  rows.push_back(IdleRow("6 Idle: CPU over 10 s in the area chooser", "BM_Idle/0"));
  rows.push_back(IdleRow("6 Idle: CPU over 10 s in an area's list", "BM_Idle/1"));
  rows.push_back(TurnsRow("7 Start-up: exec to the area chooser, 100 areas", "BM_StartUp", "zub_ms",
                          "echo_ms", "exec of echo on a pty", 0));
  rows.push_back(TurnsRow("8 Ctrl-G reading: FILE_ID.DIZ of a 2 MB ZIP", "BM_ArchiveDescription/0", "zub_ms",
                          "reference_ms", "unzip -p", 1.5));
  rows.push_back(TurnsRow("8 Ctrl-G reading: FILE_ID.DIZ of a 2 MB ARJ (every reader installed)",
                          "BM_ArchiveDescription/1", "zub_ms", "reference_ms", "arj p", 3));
  rows.push_back(TurnsRow("8 (part) the same ARJ through arj alone", "BM_ArchiveDescription/2", "zub_ms",
                          "reference_ms", "arj p", 0));
  rows.push_back(
      MemoryRow("9 Undo: 65,535 entries, 1,000 edits and a sort", "BM_UndoHistoryMemory", 2.0 * 1024 * 1024));
  rows.push_back(TurnsRow("10 Ctrl-F, the only match the last of 65,535 entries, key to screen",
                          "BM_TerminalFind", "find_ms", "page_ms", "PgDn to the last page", 3));
  rows.push_back(TurnsRow("10 Ctrl-End to the last of 65,535 entries, key to screen", "BM_TerminalFind",
                          "last_ms", "page_ms", "PgDn to the last page", 1.5));
  rows.push_back(TurnsRow("11 zub --check of an area of 65,000 files (process)", "BM_BatchCheck", "zub_ms",
                          "readdir_stat_ms", "readdir+stat", 1.5));
  rows.push_back(TurnsRow("11 zub --add of 2,000 new ZIPs with a FILE_ID.DIZ (process)", "BM_BatchAdd",
                          "zub_ms", "libarchive_ms", "the members read with libarchive", 1.5));
  rows.push_back(TurnsRow("11 zub --check, 500 areas of 1,000 lower-case files (process)",
                          "BM_ManyAreasCheck", "zub_ms", "readdir_fstatat_ms",
                          "FILES.BBS read + readdir+fstatat", 1.5));
  rows.push_back(TurnsRow("11 zub --add --dry-run, 500 areas of 1,000 files (process)", "BM_ManyAreasAdd",
                          "zub_ms", "check_ms", "zub --check of the same areas", 1.5));
  rows.push_back(TurnsRow("11 zub --add --dry-run, 500 mixed archives (process)", "BM_BatchAddMixed",
                          "zub_ms", "reference_ms", "shell loop of the fastest archivers", 1.0));
  rows.push_back(TurnsRow("12 Chooser Ctrl-F over 100 areas of 1,000 entries, key to screen", "BM_BoardFind",
                          "zub_ms", "readdir_ms", "FILES.BBS read + readdir", 1.5));
  rows.push_back(TurnsRow("12 (part) the same Ctrl-F against grep -i of the lists alone", "BM_BoardFind",
                          "zub_ms", "grep_ms", "grep -i of the lists", 0));
  rows.push_back(TurnsRow("12 zub --dupes, 100 areas of 1,000 files, 5% the same content (process)",
                          "BM_BoardDupes", "zub_ms", "floor_ms",
                          "find -printf, sort, sha256sum of same sizes", 1.5));
  rows.push_back(TurnsRow("12 zub --list of 100 areas of 1,000 files (process)", "BM_BoardList", "zub_ms",
                          "fstatat_ms", "FILES.BBS read + readdir+fstatat", 3));
  rows.push_back(TurnsRow("12 (part) the same --list against cat of the lists alone", "BM_BoardList",
                          "zub_ms", "cat_ms", "cat of the lists", 0));
  rows.push_back(TurnsRow("1 Load 65,000 lines + 65,000 files, half of long names (long-names = yes)",
                          "BM_LoadLongNames", "zub_ms", "scan_ms", "readdir+fstatat", 1.5));
  rows.push_back(TurnsRow("11 zub --check of 65,000 files, half of long names (long-names = yes, process)",
                          "BM_BatchCheckLongNames", "zub_ms", "readdir_fstatat_ms", "readdir+fstatat", 1.5));
  rows.push_back(TurnsRow("1 LoadList: 10,000-line FILES.BBS + 10,000 files, code page 866",
                          "BM_LoadListPage/cp866", "zub_ms", "cp437_ms", "the same load in code page 437",
                          1.2));
  rows.push_back(TurnsRow("1 LoadList: 10,000-line FILES.BBS + 10,000 files, UTF-8", "BM_LoadListPage/utf8",
                          "zub_ms", "cp437_ms", "the same load in code page 437", 1.2));
  rows.push_back(TurnsRow("2 Saving a 10,000-line FILES.BBS, 100 lines edited, code page 866",
                          "BM_SaveListPage/cp866", "zub_ms", "cp437_ms", "the same save in code page 437",
                          1.2));
  rows.push_back(TurnsRow("2 Saving a 10,000-line FILES.BBS, 100 lines edited, UTF-8", "BM_SaveListPage/utf8",
                          "zub_ms", "cp437_ms", "the same save in code page 437", 1.2));
  return rows;
}

}  // namespace

void PrintTable(std::FILE* out, bool markdown) {
  const std::vector<Row> rows = Rows();
  const Row head{"figure", "measured", "reference", "ratio", "goal", "met?"};
  if (markdown) {
    const auto line = [out](const Row& r) {
      std::fprintf(out, "| %s | %s | %s | %s | %s | %s |\n", r.figure.c_str(), r.measured.c_str(),
                   r.reference.c_str(), r.ratio.c_str(), r.goal.c_str(), r.met.c_str());
    };
    line(head);
    std::fprintf(out, "|---|---|---|---|---|---|\n");
    for (const Row& r : rows) line(r);
    return;
  }
  size_t w[6] = {};
  const auto widen = [&w](const Row& r) {
    const std::string* f[6] = {&r.figure, &r.measured, &r.reference, &r.ratio, &r.goal, &r.met};
    for (int i = 0; i < 6; ++i) w[i] = std::max(w[i], f[i]->size());
  };
  widen(head);
  for (const Row& r : rows) widen(r);
  const auto line = [out, &w](const Row& r) {
    std::fprintf(out, "%-*s  %-*s  %-*s  %-*s  %-*s  %s\n", static_cast<int>(w[0]), r.figure.c_str(),
                 static_cast<int>(w[1]), r.measured.c_str(), static_cast<int>(w[2]), r.reference.c_str(),
                 static_cast<int>(w[3]), r.ratio.c_str(), static_cast<int>(w[4]), r.goal.c_str(),
                 r.met.c_str());
  };
  line(head);
  for (const Row& r : rows) line(r);
}

}  // namespace bench
