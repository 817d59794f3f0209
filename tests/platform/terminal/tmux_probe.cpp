// The terminal probe in an isolated tmux server, and parsing tmux's capture of its screen.
#include "tests/platform/terminal/tmux_probe.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// A directory of its own for each probe: the server's config, the probe's
// pid, exit code, standard error and the terminal modes after it ended.
std::string MakeDir() {
  char tmpl[] = "/tmp/zub-terminal-XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d != nullptr ? d : "/tmp";
}

}  // namespace

std::string ProbePath() {
  const char* build = std::getenv("ZUB_BUILD_DIR");
  return std::string(build != nullptr ? build : ".") + "/tests/terminal_probe/terminal_probe";
}

bool TmuxProbe::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxProbe::TmuxProbe(const std::vector<std::string>& args, const std::string& term, int cols, int lines,
                     const std::map<std::string, std::string>& env, const std::string& stdoutTo,
                     bool jobControl) {
  static std::atomic<int> serial{0};
  dir_ = MakeDir();
  socket_ = "zubterm-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  WriteFile(dir_ + "/tmux.conf", "set -g status off\nset -g default-terminal " + term +
                                     "\nset -g default-size " + std::to_string(cols) + "x" +
                                     std::to_string(lines) + "\n");
  std::string inner = "env ZUB_PROBE_PID_FILE=" + ShellQuote(dir_ + "/pid");
  for (const auto& [k, v] : env) inner += " " + ShellQuote(k + "=" + v);
  inner += " " + ShellQuote(ProbePath());
  for (const auto& a : args) inner += " " + ShellQuote(a);
  if (!stdoutTo.empty()) inner += " >" + ShellQuote(stdoutTo);
  const std::string finish = " 2>" + ShellQuote(dir_ + "/stderr") + "; echo $? >" +
                             ShellQuote(dir_ + "/exit.tmp") + "; stty -a >" + ShellQuote(dir_ + "/stty") +
                             " 2>&1; mv " + ShellQuote(dir_ + "/exit.tmp") + " " + ShellQuote(dir_ + "/exit");
  const std::string size =
      " -x " + std::to_string(cols) + " -y " + std::to_string(lines) + " -e TERM=" + ShellQuote(term);
  const std::string config = "-f " + ShellQuote(dir_ + "/tmux.conf");
  if (!jobControl) {
    Tmux(config + " new-session -d" + size + " " +
         ShellQuote("sh -c " + ShellQuote(inner + finish + "; exec sleep 600")));
    return;
  }
  Tmux(config + " new-session -d" + size + " " + ShellQuote("env PS1='$ ' bash --norc --noprofile -i"));
  for (int i = 0; i < 250 && Screen().find('$') == std::string::npos; ++i) Nap();
  Tmux("send-keys -t 0 -l " + ShellQuote("(" + inner + finish + ")"));
  Tmux("send-keys -t 0 Enter");
}

TmuxProbe::~TmuxProbe() {
  Tmux("kill-server");
  RunCommand("rm -rf " + ShellQuote(dir_));
}

std::string TmuxProbe::Tmux(const std::string& args) {
  return RunCommand("env -u TMUX tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

std::string TmuxProbe::Screen() { return Tmux("capture-pane -p -t 0"); }

std::string TmuxProbe::Line(int line) {
  std::istringstream s(Screen());
  std::string l;
  for (int i = 1; std::getline(s, l); ++i)
    if (i == line) {
      while (!l.empty() && l.back() == ' ') l.pop_back();
      return l;
    }
  return "";
}

CapturedScreen TmuxProbe::Cells() { return ParseCapture(Tmux("capture-pane -p -e -N -t 0")); }

bool TmuxProbe::WaitFor(const std::string& text, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (Screen().find(text) != std::string::npos) return true;
    Nap();
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

bool TmuxProbe::WaitGone(const std::string& text, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (Screen().find(text) == std::string::npos) return true;
    Nap();
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

void TmuxProbe::Keys(const std::string& keyNames) { Tmux("send-keys -t 0 " + keyNames); }

void TmuxProbe::Literal(const std::string& text) { Tmux("send-keys -t 0 -l " + ShellQuote(text)); }

void TmuxProbe::Bytes(const std::string& bytes) { Tmux("send-keys -t 0 -H" + TmuxHexBytes(bytes)); }

void TmuxProbe::Resize(int cols, int lines) {
  Tmux("resize-window -t 0 -x " + std::to_string(cols) + " -y " + std::to_string(lines));
}

std::string TmuxProbe::Display(const std::string& format) {
  std::string s = Tmux("display-message -p -t 0 " + ShellQuote(format));
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

int TmuxProbe::Pid() { return std::atoi(ReadFile(dir_ + "/pid").c_str()); }

void TmuxProbe::Signal(int sig) {
  for (int i = 0; i < 250; ++i) {
    if (const int pid = Pid(); pid > 0) {
      kill(pid, sig);
      return;
    }
    Nap();
  }
}

int TmuxProbe::WaitExit(int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    const std::string code = ReadFile(dir_ + "/exit");
    if (!code.empty()) return std::atoi(code.c_str());
    Nap();
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}

std::string TmuxProbe::Stderr() { return ReadFile(dir_ + "/stderr"); }

std::string TmuxProbe::SttyAfter() { return ReadFile(dir_ + "/stty"); }

namespace {

void ApplySgr(const std::vector<int>& p, CapturedCell& s) {
  if (p.empty()) {
    s = CapturedCell{};
    return;
  }
  for (size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0) {
      s = CapturedCell{};
    } else if (v == 1) {
      s.bold = true;
    } else if (v == 4) {
      s.underline = true;
    } else if (v == 5) {
      s.blink = true;
    } else if (v == 7) {
      s.reverse = true;
    } else if (v == 8) {
      s.hidden = true;
    } else if (v == 22) {
      s.bold = false;
    } else if (v == 24) {
      s.underline = false;
    } else if (v == 25) {
      s.blink = false;
    } else if (v == 27) {
      s.reverse = false;
    } else if (v == 28) {
      s.hidden = false;
    } else if (v >= 30 && v <= 37) {
      s.fg = v - 30;
    } else if (v == 39) {
      s.fg = -1;
    } else if (v >= 40 && v <= 47) {
      s.bg = v - 40;
    } else if (v == 49) {
      s.bg = -1;
    } else if (v >= 90 && v <= 97) {
      s.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      s.bg = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? s.fg : s.bg) = p[i + 2];
      i += 2;
    }
  }
}

}  // namespace

CapturedScreen ParseCapture(const std::string& text) {
  CapturedScreen screen(1);
  CapturedCell style;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    if (b == 0x1B && i + 1 < n && p[i + 1] == '[') {
      size_t j = i + 2;
      std::vector<int> params;
      int v = -1;
      while (j < n && ((p[j] >= '0' && p[j] <= '9') || p[j] == ';')) {
        if (p[j] == ';') {
          params.push_back(v < 0 ? 0 : v);
          v = -1;
        } else {
          v = (v < 0 ? 0 : v * 10) + (p[j] - '0');
        }
        ++j;
      }
      if (v >= 0) params.push_back(v);
      if (j < n && p[j] == 'm') ApplySgr(params, style);
      i = j + 1;
      continue;
    }
    if (b == '\n') {
      screen.emplace_back();
      ++i;
      continue;
    }
    char32_t c = b;
    int len = 1;
    if (b >= 0xF0) {
      c = b & 0x07;
      len = 4;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      len = 3;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      len = 2;
    }
    for (int k = 1; k < len && i + k < n; ++k) c = (c << 6) | (p[i + k] & 0x3F);
    i += static_cast<size_t>(len);
    CapturedCell cell = style;
    cell.ch = c;
    screen.back().push_back(cell);
  }
  if (screen.back().empty()) screen.pop_back();
  return screen;
}
