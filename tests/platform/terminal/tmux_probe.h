#pragma once
// The terminal probe running in an isolated tmux server, and tmux's view of
// the screen it shows.
#include <map>
#include <string>
#include <vector>

// One cell of a captured screen.
struct CapturedCell {
  char32_t ch = U' ';
  int fg = -1, bg = -1;  // colour numbers; -1 the terminal's own
  bool bold = false, blink = false, underline = false, reverse = false, hidden = false;
};
using CapturedScreen = std::vector<std::vector<CapturedCell>>;

// Parses `capture-pane -p -e -N` output: UTF-8 text with SGR sequences.
CapturedScreen ParseCapture(const std::string& text);

class TmuxProbe {
 public:
  // Starts the probe with `args` in a new session of cols x lines with TERM
  // = term and the extra environment. The probe's exit code, its standard
  // error and the terminal modes after its end (stty -a) are kept. With
  // stdoutTo, its standard output goes to that file instead. With
  // jobControl, an interactive bash starts it as a job of its own.
  TmuxProbe(const std::vector<std::string>& args, const std::string& term, int cols = 80, int lines = 25,
            const std::map<std::string, std::string>& env = {}, const std::string& stdoutTo = "",
            bool jobControl = false);
  ~TmuxProbe();
  TmuxProbe(const TmuxProbe&) = delete;
  TmuxProbe& operator=(const TmuxProbe&) = delete;

  static bool Available();

  std::string Screen();
  std::string Line(int line);  // 1-based, trailing blanks removed
  CapturedScreen Cells();
  // Waits until the screen shows `text`; false when the time runs out.
  bool WaitFor(const std::string& text, int timeoutMs = 5000);
  bool WaitGone(const std::string& text, int timeoutMs = 5000);

  void Keys(const std::string& keyNames);  // tmux key names
  void Literal(const std::string& text);
  void Bytes(const std::string& bytes);  // raw, as a terminal would send them
  void Resize(int cols, int lines);
  std::string Display(const std::string& format);  // e.g. "#{cursor_flag}"

  void Signal(int sig);  // to the probe
  int Pid();             // the probe's process id, 0 before it is known
  // The probe's exit code once it has ended, or -1 on timeout.
  int WaitExit(int timeoutMs = 5000);
  std::string Stderr();
  std::string SttyAfter();

 private:
  std::string Tmux(const std::string& args);
  std::string dir_;
  std::string socket_;
};

// The probe program of this build.
std::string ProbePath();
