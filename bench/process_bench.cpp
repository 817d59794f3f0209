// The real zub as a whole process: start-up on a 100-area FILES.RA, from
// exec to the area chooser's first screen, on a terminal this program drives
// (against the same harness running echo); and the CPU it uses over 10
// seconds while it waits for a key (in the area chooser, and in a list), run
// in tmux.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_tree.h"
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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs argv kStartUpRuns times on a 80 x 25 terminal; the milliseconds from
// the fork to the text on the screen, as median, best and worst.
void TimeToText(benchmark::State& state, const std::vector<std::string>& argv,
                const std::vector<std::string>& env) {
  std::vector<double> ms;
  for (auto _ : state) {
    for (int run = 0; run < kStartUpRuns; ++run) {
      bench::PtySession s;
      if (!bench::StartOnPty(s, argv, ProcTree(), env, 25, 80)) {
        state.SkipWithError("cannot start on a pty");
        return;
      }
      const double found = bench::WaitForText(s, kChooserText, 10000);
      bench::Stop(s);
      if (found < 0) {
        state.SkipWithError("the chooser never showed");
        return;
      }
      ms.push_back((found - s.started) * 1000);
    }
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["min_ms"] = *std::min_element(ms.begin(), ms.end());
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["runs"] = static_cast<double>(ms.size());
}

void BM_StartUp(benchmark::State& state) {
  if (!ZubBuilt(state)) return;
  std::vector<std::string> env = ZubEnv();
  env.push_back("TERM=xterm-256color");
  TimeToText(state, {bench::ZubProgram(), "RA=C:\\BBS"}, env);
}

// The floor of the harness: fork, exec and a pty for a program that only
// writes the text.
void BM_StartUpFloor(benchmark::State& state) { TimeToText(state, {"/bin/echo", kChooserText}, {}); }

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

// Polls the pane until it shows the text, for up to 10 seconds.
bool PaneShows(const std::string& tmux, const std::string& text) {
  for (int i = 0; i < 200; ++i) {
    if (Capture(tmux + "capture-pane -p").find(text) != std::string::npos) return true;
    usleep(50000);
  }
  return false;
}

// Idle where zub waits: in the area chooser (0), or in the first area's
// list (1).
void BM_Idle(benchmark::State& state) {
  if (!ZubBuilt(state)) return;
  const bool inList = state.range(0) == 1;
  const std::string server = "zub-bench-" + std::to_string(getpid());
  const std::string tmux = "tmux -L " + server + " -f /dev/null ";
  std::string command = "cd " + Quote(ProcTree()) + " && exec env";
  for (const std::string& e : ZubEnv()) {
    command.append(e.find('=') == std::string::npos ? " -u " : " ");
    command.append(e.find('=') == std::string::npos ? e : Quote(e));
  }
  command.append(" ").append(Quote(bench::ZubProgram())).append(" ").append(Quote("RA=C:\\BBS"));
  for (auto _ : state) {
    if (std::system((tmux + "new-session -d -x 80 -y 25 " + Quote(command)).c_str()) != 0) {
      state.SkipWithError("tmux did not start");
      return;
    }
    bool shown = PaneShows(tmux, kChooserText);
    if (shown && inList) {
      shown = std::system((tmux + "send-keys Enter").c_str()) == 0 && PaneShows(tmux, "FILE1.ZIP");
    }
    const pid_t pid = static_cast<pid_t>(std::atol(Capture(tmux + "list-panes -F '#{pane_pid}'").c_str()));
    const bool isZub = pid > 0 && Capture("cat /proc/" + std::to_string(pid) + "/comm") == "zub\n";
    long before = 0, after = 0;
    const long switchesBefore = Switches(pid);
    const double start = bench::Now();
    const bool read = shown && isZub && CpuTicks(pid, before);
    if (read) sleep(10);
    const double waited = bench::Now() - start;
    const bool readAgain = read && CpuTicks(pid, after);
    const long switches = Switches(pid) - switchesBefore;
    // A server that is gone already is as good as one killed.
    [[maybe_unused]] const int killed = std::system((tmux + "kill-server").c_str());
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

}  // namespace

BENCHMARK(BM_StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpFloor)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Idle)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
