// The table of figures: each measured value beside the reference measured in
// the same run, their ratio, the goal and whether it was met.
#include <cmath>
#include <string>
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

std::string Ms(double seconds) { return Number(seconds * 1000) + " ms"; }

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

// A time against a time: ratio and, when there is one, the goal (at most).
Row TimeRow(const std::string& figure, const char* key, const char* refKey, const std::string& refName,
            double goal) {
  const Result* m = FindResult(key);
  const Result* r = FindResult(refKey);
  Row row{figure,
          Usable(m) ? Ms(m->seconds) : Missing(m),
          (Usable(r) ? Ms(r->seconds) : Missing(r)) + " " + refName,
          "",
          goal > 0 ? "<= " + Short(goal) + "x" : "-",
          "-"};
  if (Usable(m) && Usable(r) && r->seconds > 0) {
    const double ratio = m->seconds / r->seconds;
    row.ratio = Number(ratio) + "x";
    if (goal > 0) row.met = ratio <= goal ? "yes" : "NO";
  }
  return row;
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

// The same, from the counters of one benchmark that measured both in turns.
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
  if (r > 0) {
    row.ratio = Number(m / r) + "x";
    if (goal > 0) row.met = m / r <= goal ? "yes" : "NO";
  }
  return row;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  rows.push_back(TimeRow("1 LoadList: 600-line FILES.BBS + 10,000 files", "BM_LoadList/600",
                         "BM_LoadListReference", "readdir+stat", 1.5));
  rows.push_back(TimeRow("1 LoadList: 10,000-line FILES.BBS + 10,000 files", "BM_LoadList/10000",
                         "BM_LoadListReference", "readdir+stat", 1.5));
  rows.push_back(TimeRow("1 (part) the directory search alone", "BM_DirectorySearch", "BM_LoadListReference",
                         "readdir+stat", 0));
  rows.push_back(TurnsRow("2 CommitChanges: 600 entries, 50 moves, 50 purges", "BM_Commit", "zub_ms",
                          "plain_ms", "write+rename+unlink", 2));
  rows.push_back(TurnsRow("2 CommitChanges against the durable minimum", "BM_Commit", "zub_ms", "durable_ms",
                          "the same + fsync of the lists and directories", 1.25));
  rows.push_back(TurnsRow("2 Saving a 10,000-line FILES.BBS, 100 lines edited", "BM_SaveList", "zub_ms",
                          "plain_ms", "write+fsync+rename", 2));
  {
    Row row = TurnsRow("3 Move a 200 MB file within one file system", "BM_MoveBigFile", "zub_ms", "mv_ms",
                       "mv", 1.5);
    const Result* t = FindResult("BM_MoveBigFile");
    row.goal = "<= 1.5x, < 10 ms";
    if (Usable(t) && row.met == "yes" && Counter(t, "zub_ms") >= 10) row.met = "NO";
    rows.push_back(row);
  }
  rows.push_back(TurnsRow("3 Move a 200 MB file from a tmpfs to the disk", "BM_MoveBigFileAcross", "zub_ms",
                          "mv_ms", "mv", 1.5));
  rows.push_back(TurnsRow("3 (part) mv from the tmpfs, then fsync of the copy", "BM_MoveBigFileAcross",
                          "mv_fsync_ms", "mv_ms", "mv", 0));
  struct SortSize {
    const char* key;
    const char* shown;
    double goal;
  };
  for (const SortSize& size : {SortSize{"600", "600", 0}, SortSize{"65535", "65,535", 3}})
    for (const char* mode : {"N", "F", "D"}) {
      const std::string key = std::string(mode) + "/" + size.key;
      rows.push_back(TimeRow(std::string("4 SortRun of ") + size.shown + " entries, mode " + mode,
                             ("BM_SortRun/" + key).c_str(), ("BM_StableSort/" + key).c_str(),
                             "std::stable_sort", size.goal));
    }
  rows.push_back(BytesRow("5 Terminal: cursor move (Down)", "move", 3));
  rows.push_back(BytesRow("5 Terminal: page change (PgDn)", "page", 3));
  rows.push_back(BytesRow("5 Terminal: full repaint (chooser to list)", "full", 3));
  rows.push_back(BytesRow("5 Terminal: all of them on average", "all", 3));
  rows.push_back(KeyRow("5 Terminal: Down, key to its screen sent", "move", true));
  rows.push_back(KeyRow("5 Terminal: PgDn, key to its screen sent", "page", true));
  rows.push_back(KeyRow("5 Terminal: Enter, chooser to the loaded list", "full", false));
  rows.push_back(IdleRow("6 Idle: CPU over 10 s in the area chooser", "BM_Idle/0"));
  rows.push_back(IdleRow("6 Idle: CPU over 10 s in an area's list", "BM_Idle/1"));
  {
    const Result* z = FindResult("BM_StartUp");
    const Result* f = FindResult("BM_StartUpFloor");
    Row row{"7 Start-up: exec to the area chooser, 100 areas", "", "", "", "-", "-"};
    row.measured =
        Usable(z) ? Number(Counter(z, "median_ms")) + " ms median of " + Short(Counter(z, "runs")) + " runs"
                  : Missing(z);
    row.reference =
        (Usable(f) ? Number(Counter(f, "median_ms")) + " ms" : Missing(f)) + " exec of echo on a pty";
    if (Usable(z) && Usable(f) && Counter(f, "median_ms") > 0)
      row.ratio = Number(Counter(z, "median_ms") / Counter(f, "median_ms")) + "x";
    rows.push_back(row);
  }
  rows.push_back(TurnsRow("8 Ctrl-F, the only match the last of 65,535 entries, key to screen",
                          "BM_TerminalFind", "find_ms", "page_ms", "PgDn to the last page", 3));
  rows.push_back(TurnsRow("8 Ctrl-End to the last of 65,535 entries, key to screen", "BM_TerminalFind",
                          "last_ms", "page_ms", "PgDn to the last page", 1.5));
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
