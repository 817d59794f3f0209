// The real zub as a whole process: start-up on a 100-area FILES.RA, from
// exec to the area chooser's first screen, on a terminal this program drives
// (in turns with the same harness running echo); the CPU it uses over 10
// seconds while it waits for a key (in the area chooser, and in a list); and
// its peak memory with the 65,000 entries of C:\LOWER\ loaded and sorted,
// and loaded, saved after an edit and loaded again.
// The last two run in tmux, each run on a tmux server of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "bench/pty_session.h"

namespace {

const char* const kChooserText = "Use the cursor keys to choose the file area";
constexpr int kStartUpRuns = 31;

// C:\BBS\FILES.RA: 200 records, the first 100 used, each area with its own
// directory holding a list and a few files.
const std::string& ProcTree() {
  static const std::string bbs = [] {
    const std::string root = bench::ScratchRoot();
    bench::RemoveTree(root + "/BBS");
    bench::RemoveTree(root + "/AREAS");
    bench::MakeDirs(root + "/BBS");
    std::vector<std::string> records;
    for (int a = 1; a <= 100; ++a) {
      char name[16];
      std::snprintf(name, sizeof name, "A%03d", a);
      const std::string dir = root + "/AREAS/" + name;
      bench::MakeDirs(dir);
      std::string list;
      for (int f = 1; f <= 5; ++f) {
        const std::string file = "FILE" + std::to_string(f) + ".ZIP";
        bench::WriteBytes(dir + "/" + file, "archive");
        list += bench::ListLine(file, "File " + std::to_string(f) + " of area " + name) + "\r\n";
      }
      bench::WriteBytes(dir + "/FILES.BBS", list);
      records.push_back(
          bench::AreaRecord("File area number " + std::to_string(a), std::string("C:\\AREAS\\") + name));
    }
    bench::WriteBytes(root + "/BBS/FILES.RA", bench::FilesRa(records));
    return root + "/BBS";
  }();
  return bbs;
}

// zub's environment: drive C:, a UTF-8 locale, colours. On the pty this
// program drives, the terminal is an xterm; in tmux, tmux's own.
std::vector<std::string> ZubEnv() {
  return {"NO_COLOR", "ZUB_DRIVE_C=" + bench::ScratchRoot(), "LANG=C.UTF-8"};
}

bool ZubBuilt(benchmark::State& state) {
  if (access(bench::ZubProgram().c_str(), X_OK) == 0) return true;
  state.SkipWithError("zub is not built");
  return false;
}

// Runs argv once on a 80 x 25 terminal: the seconds from the fork to the
// text on the screen.
std::string TimeToText(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       double& seconds) {
  bench::PtySession s;
  if (!bench::StartOnPty(s, argv, ProcTree(), env, 25, 80)) return "cannot start on a pty";
  const double found = bench::WaitForText(s, kChooserText, 10000);
  bench::Stop(s);
  if (found < 0) return "the chooser never showed";
  seconds = found - s.started;
  return "";
}

// zub, in turns with the floor of the harness: fork, exec and a pty for a
// program that only writes the text.
void BM_StartUp(benchmark::State& state) {
  if (!ZubBuilt(state)) return;
  std::vector<std::string> env = ZubEnv();
  env.push_back("TERM=xterm-256color");
  const std::vector<std::string> zub{bench::ZubProgram(), "RA=C:\\BBS"};
  bench::RunInTurns(state,
                    {{"zub", [&](double& s) { return TimeToText(zub, env, s); }},
                     {"echo",
                      [](double& s) {
                        return TimeToText({"/bin/echo", kChooserText}, {}, s);
                      }}},
                    kStartUpRuns);
}

// ---- idle ----

// Field 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
bool CpuTicks(pid_t pid, long& ticks) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = all.rfind(')');  // the name may hold blanks
  if (close == std::string::npos) return false;
  std::istringstream fields(all.substr(close + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) stime = std::stol(f);
  }
  ticks = utime + stime;
  return true;
}

// Voluntary and involuntary context switches: how often it woke up.
long Switches(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
  return total;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Capture(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Polls the pane until it shows the text, for up to `seconds`.
bool PaneShows(const std::string& tmux, const std::string& text, int seconds = 10) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (Capture(tmux + "capture-pane -p").find(text) != std::string::npos) return true;
    usleep(50000);
  }
  return false;
}

// A tmux server of its own for each run, so that one run's server going
// down never meets the next one's start.
std::string NewTmuxServer() {
  static int runs = 0;
  return "tmux -L zub-bench-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + " -f /dev/null ";
}

// Starts zub with RA=ra in a new session of that server, in the directory
// dir; false when tmux does not start it.
bool StartInTmux(const std::string& tmux, const std::string& dir, const std::string& ra) {
  std::string command = "cd " + Quote(dir) + " && exec env";
  for (const std::string& e : ZubEnv()) {
    command.append(e.find('=') == std::string::npos ? " -u " : " ");
    command.append(e.find('=') == std::string::npos ? e : Quote(e));
  }
  command.append(" ").append(Quote(bench::ZubProgram())).append(" ").append(Quote("RA=" + ra));
  return std::system((tmux + "new-session -d -x 80 -y 25 " + Quote(command)).c_str()) == 0;
}

// The process in the session's pane when it is zub, else 0.
pid_t ZubInPane(const std::string& tmux) {
  const pid_t pid = static_cast<pid_t>(std::atol(Capture(tmux + "list-panes -F '#{pane_pid}'").c_str()));
  return pid > 0 && Capture("cat /proc/" + std::to_string(pid) + "/comm") == "zub\n" ? pid : 0;
}

void KillServer(const std::string& tmux) {
  // A server that is gone already is as good as one killed.
  [[maybe_unused]] const int killed = std::system((tmux + "kill-server").c_str());
}

// Idle where zub waits: in the area chooser (0), or in the first area's
// list (1).
void BM_Idle(benchmark::State& state) {
  if (!ZubBuilt(state)) return;
  const bool inList = state.range(0) == 1;
  for (auto _ : state) {
    const std::string tmux = NewTmuxServer();
    if (!StartInTmux(tmux, ProcTree(), "C:\\BBS")) {
      state.SkipWithError("tmux did not start");
      return;
    }
    bool shown = PaneShows(tmux, kChooserText);
    if (shown && inList) {
      shown = std::system((tmux + "send-keys Enter").c_str()) == 0 && PaneShows(tmux, "FILE1.ZIP");
    }
    const pid_t pid = ZubInPane(tmux);
    const bool isZub = pid > 0;
    long before = 0, after = 0;
    const long switchesBefore = Switches(pid);
    const double start = bench::Now();
    const bool read = shown && isZub && CpuTicks(pid, before);
    if (read) sleep(10);
    const double waited = bench::Now() - start;
    const bool readAgain = read && CpuTicks(pid, after);
    const long switches = Switches(pid) - switchesBefore;
    KillServer(tmux);
    if (!readAgain) {
      state.SkipWithError(!shown ? "the screen to wait in never showed" : "zub's process could not be read");
      return;
    }
    const double tickMs = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    state.counters["cpu_ms"] = static_cast<double>(after - before) * tickMs;
    state.counters["tick_ms"] = tickMs;
    state.counters["wall_s"] = waited;
    state.counters["wakeups"] = static_cast<double>(switches);
  }
}

// ---- peak memory ----

// C:\MEMBBS\FILES.RA: one area, C:\LOWER\.
const std::string& MemoryTree() {
  static const std::string bbs = [] {
    bench::Lower();
    const std::string dir = bench::FreshDir("MEMBBS");
    bench::WriteBytes(dir + "/FILES.RA", bench::FilesRa({bench::AreaRecord("A big area", "C:\\LOWER")}));
    return dir;
  }();
  return bbs;
}

// The process's peak resident memory so far (VmHWM), in bytes; 0 when it
// cannot be read.
double PeakBytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

constexpr int kMemoryRuns = 5;

// Starts zub on C:\MEMBBS\ in a tmux server of its own and opens the big
// area: zub's process, its peak so far in `opened`; 0 when the list did
// not show.
pid_t OpenBigArea(const std::string& tmux, double& opened) {
  opened = 0;
  if (!StartInTmux(tmux, MemoryTree(), "C:\\MEMBBS")) return 0;
  const bool shown = PaneShows(tmux, kChooserText) && std::system((tmux + "send-keys Enter").c_str()) == 0 &&
                     PaneShows(tmux, "F0000001.ZIP", 120);
  const pid_t pid = shown ? ZubInPane(tmux) : 0;
  opened = pid > 0 ? PeakBytes(pid) : 0;
  return opened > 0 ? pid : 0;
}

// The counters of the peak-memory figures: the median peak with the list
// open, after each step in `steps` ("<name>_mb"; the last one's is
// "peak_mb", with its least and greatest), and the budget's parts.
void SetMemoryCounters(benchmark::State& state, const std::vector<double>& open,
                       const std::vector<std::pair<std::string, std::vector<double>>>& steps) {
  state.counters["open_mb"] = bench::Median(open) / 1e6;
  for (const auto& [name, peaks] : steps) state.counters[name + "_mb"] = bench::Median(peaks) / 1e6;
  const std::vector<double>& last = steps.back().second;
  const auto [lo, hi] = std::minmax_element(last.begin(), last.end());
  state.counters["peak_mb"] = bench::Median(last) / 1e6;
  state.counters["peak_lo_mb"] = *lo / 1e6;
  state.counters["peak_hi_mb"] = *hi / 1e6;
  state.counters["list_mb"] = static_cast<double>(bench::Lower().list.size()) / 1e6;
  state.counters["entries"] = bench::kLowerFiles;
  state.counters["runs"] = kMemoryRuns;
}

// zub opens C:\LOWER\ (65,000 entries) and sorts it by description: its peak
// memory with the list open and after the sort, median of five runs, against
// the list's size plus 300 bytes an entry.
void BM_PeakMemory(benchmark::State& state) {
  if (!ZubBuilt(state)) return;
  std::vector<double> open, sorted;
  for (auto _ : state) {
    for (int run = 0; run < kMemoryRuns; ++run) {
      const std::string tmux = NewTmuxServer();
      double opened = 0;
      const pid_t pid = OpenBigArea(tmux, opened);
      const bool shown = pid > 0 && std::system((tmux + "send-keys F5").c_str()) == 0 &&
                         PaneShows(tmux, "Sort by") &&
                         std::system((tmux + "send-keys d Enter").c_str()) == 0 &&
                         PaneShows(tmux, bench::kFirstByDescription, 120);
      const double peak = shown ? PeakBytes(pid) : 0;
      KillServer(tmux);
      if (peak <= 0) {
        state.SkipWithError("the list did not open and sort in zub");
        return;
      }
      open.push_back(opened);
      sorted.push_back(peak);
    }
  }
  SetMemoryCounters(state, open, {{"sorted", sorted}});
}

// The description of the first entry as the edit leaves it: "x" typed over
// its first letter.
std::string EditedFirstLine() {
  const std::string& list = bench::Lower().list;
  std::string line = list.substr(0, list.find('\r'));
  line[14] = 'x';
  return line;
}

// zub opens C:\LOWER\, one description is edited and saved with F1, which
// leaves the list for the area chooser, and the area is opened again: the
// peak memory after the save and after the second visit, median of five
// runs, against the list's size plus 300 bytes an entry. The list is put
// back as it was after each run.
void BM_PeakMemoryRevisit(benchmark::State& state) {
  if (!ZubBuilt(state)) return;
  const std::string listPath = bench::Lower().dir + "/FILES.BBS";
  const std::string edited = EditedFirstLine();
  std::vector<double> open, saved, revisited;
  for (auto _ : state) {
    for (int run = 0; run < kMemoryRuns; ++run) {
      const std::string tmux = NewTmuxServer();
      double opened = 0;
      const pid_t pid = OpenBigArea(tmux, opened);
      bool shown = pid > 0 && std::system((tmux + "send-keys x F1").c_str()) == 0 &&
                   PaneShows(tmux, kChooserText, 120);
      const double afterSave = shown ? PeakBytes(pid) : 0;
      shown = afterSave > 0 && bench::ReadBytes(listPath).rfind(edited + "\r\n", 0) == 0 &&
              std::system((tmux + "send-keys Enter").c_str()) == 0 && PaneShows(tmux, edited.substr(14), 120);
      const double peak = shown ? PeakBytes(pid) : 0;
      KillServer(tmux);
      bench::WriteBytes(listPath, bench::Lower().list);
      bench::SyncAll();
      if (peak <= 0) {
        state.SkipWithError(afterSave > 0 ? "the area did not open again in zub"
                                          : "the list did not open and save in zub");
        return;
      }
      open.push_back(opened);
      saved.push_back(afterSave);
      revisited.push_back(peak);
    }
  }
  SetMemoryCounters(state, open, {{"saved", saved}, {"revisited", revisited}});
}

}  // namespace

BENCHMARK(BM_StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Idle)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PeakMemoryRevisit)->Iterations(1)->Unit(benchmark::kSecond);
