// A tmux session running a real program: sending keys, text and bytes, reading its lines, waiting.
#include "tests/e2e/tmux_session.h"

#include <gtest/gtest.h>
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

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }

}  // namespace

std::string BuildDir() {
  const char* d = std::getenv("ZUB_BUILD_DIR");
  return d != nullptr ? d : ".";
}

bool TmuxSession::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const std::string& cwd,
                         const std::map<std::string, std::string>& env, int cols, int lines) {
  static std::atomic<int> serial{0};
  const std::string tag = "zube2e-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  socket_ = tag;
  exitFile_ = "/tmp/" + tag + ".exit";
  pidFile_ = "/tmp/" + tag + ".pid";
  std::remove(exitFile_.c_str());
  // The program runs under env(1) so that the test's variables reach it; a
  // wrapping shell writes the exit code when it ends.
  std::string inner = "env";
  for (const auto& [k, v] : env) inner += " " + ShellQuote(k + "=" + v);
  for (const auto& a : argv) inner += " " + ShellQuote(a);
  const std::string script = "cd " + ShellQuote(cwd) + " && echo $$ > " + pidFile_ + " && " + inner +
                             "; echo $? > " + exitFile_ + "; sleep 600";
  Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(lines) +
       " -e TERM=xterm-256color " + ShellQuote("sh -c " + ShellQuote(script)));
  Tmux("set-option -g status off");
  Tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(lines));
}

void TmuxSession::Resize(int cols, int lines) {
  Tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(lines));
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  std::remove(exitFile_.c_str());
  std::remove(pidFile_.c_str());
}

std::string TmuxSession::Tmux(const std::string& args) {
  return RunCommand("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxSession::Keys(const std::string& keyNames) {
  Tmux("send-keys -t 0 " + keyNames);
  Pause();
  // A lone Esc is told from the start of a key sequence by a pause: leave
  // the program that pause before the next key.
  if (keyNames.find("Escape") != std::string::npos)
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

void TmuxSession::Text(const std::string& literal) {
  Tmux("send-keys -t 0 -l " + ShellQuote(literal));
  Pause();
}

void TmuxSession::Paste(const std::string& text) {
  Tmux("set-buffer -b paste " + ShellQuote(text));
  Tmux("paste-buffer -p -d -b paste -t 0");
  Pause();
}

void TmuxSession::Bytes(const std::string& bytes) {
  Tmux("send-keys -t 0 -H" + TmuxHexBytes(bytes));
  Pause();
}

std::string TmuxSession::Screen() { return Tmux("capture-pane -p -t 0"); }
std::string TmuxSession::ScreenWithColours() { return Tmux("capture-pane -p -e -t 0"); }
std::string TmuxSession::ScreenAndHistory() { return Tmux("capture-pane -p -S - -t 0"); }

std::string TmuxSession::Line(int line) {
  std::istringstream s(Screen());
  std::string l;
  for (int i = 1; std::getline(s, l); ++i)
    if (i == line) return l;
  return "";
}

bool TmuxSession::WaitFor(const std::string& text, int timeoutMs) {
  for (int t = 0; t < timeoutMs; t += 50) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::WaitGone(const std::string& text, int timeoutMs) {
  for (int t = 0; t < timeoutMs; t += 50) {
    if (Screen().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int TmuxSession::WaitExit(int timeoutMs) {
  for (int t = 0; t < timeoutMs; t += 50) {
    const std::string code = ReadFile(exitFile_);
    if (!code.empty()) return std::atoi(code.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

bool TmuxSession::Running() { return ReadFile(exitFile_).empty(); }

void TmuxSession::Signal(int sig) {
  // The program is the wrapping shell's child (env execs it).
  const std::string shellPid = ReadFile(pidFile_);
  RunCommand("pkill -" + std::to_string(sig) + " -P " + std::to_string(std::atoi(shellPid.c_str())));
}

std::string TmuxSession::PaneMode(const std::string& format) {
  std::string s = Tmux("display-message -p -t 0 " + ShellQuote(format));
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}
