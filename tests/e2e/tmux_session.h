#pragma once
// Runs a real program in an isolated tmux server and reads its screen: the
// end-to-end tests drive zub and zubcfg through it as a sysop would.
#include <map>
#include <string>
#include <vector>

#include "tests/support/process.h"

class TmuxSession {
 public:
  // Starts `argv` in a new detached session of cols x lines, in `cwd`, with
  // the extra environment `env`. Its exit code is kept when it ends.
  TmuxSession(const std::vector<std::string>& argv, const std::string& cwd,
              const std::map<std::string, std::string>& env, int cols = 80, int lines = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names ("F1", "Enter", "Escape", "Down", "C-e") or literal text.
  void Keys(const std::string& keyNames);
  void Text(const std::string& literal);
  // Sends raw bytes to the program, as a terminal would (escape sequences).
  void Bytes(const std::string& bytes);
  // Pastes the text as a terminal does (tmux paste-buffer -p): between the
  // bracketed-paste marks when the program asked for them.
  void Paste(const std::string& text);

  // The screen as text (trailing blanks kept off), or with SGR colours.
  std::string Screen();
  std::string ScreenWithColours();
  // The screen with every line scrolled off above it.
  std::string ScreenAndHistory();
  std::string Line(int line);  // 1-based

  // Waits until the screen shows `text` (true) or the time runs out.
  bool WaitFor(const std::string& text, int timeoutMs = 5000);
  bool WaitGone(const std::string& text, int timeoutMs = 5000);
  // Waits for the program to end; its exit code, or -1 on timeout.
  int WaitExit(int timeoutMs = 5000);
  bool Running();
  // Sends a signal to the program.
  void Signal(int sig);
  // Gives the terminal a new size, as a sysop resizing the window does.
  void Resize(int cols, int lines);
  // The terminal's state after the end, as tmux sees it.
  std::string PaneMode(const std::string& format);  // e.g. "#{mouse_any_flag}"

  static bool Available();

 private:
  std::string Tmux(const std::string& args);
  std::string socket_;
  std::string exitFile_;
  std::string pidFile_;
};

// The build folder holding zub, zubcfg and make_demo_tree (ZUB_BUILD_DIR).
std::string BuildDir();
