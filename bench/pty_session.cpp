// Driving a program on a pseudo-terminal: reading its output, waiting for a text, stopping it.
#include "bench/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "bench/bench_tree.h"

namespace bench {

bool StartOnPty(PtySession& s, const std::vector<std::string>& argv, const std::string& dir,
                const std::vector<std::string>& env, int rows, int cols) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  s.output.clear();
  s.started = Now();
  s.pid = forkpty(&s.master, nullptr, nullptr, &ws);
  if (s.pid < 0) return false;
  if (s.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    for (const std::string& e : env) {
      if (e.find('=') == std::string::npos) {
        unsetenv(e.c_str());
      } else {
        putenv(const_cast<char*>(e.c_str()));
      }
    }
    execv(args[0], args.data());
    _exit(127);
  }
  fcntl(s.master, F_SETFL, fcntl(s.master, F_GETFL) | O_NONBLOCK);
  return true;
}

namespace {

// Reads once what is there, waiting up to timeoutMs for it; false when
// nothing came (or the terminal is gone).
bool ReadSome(PtySession& s, int timeoutMs) {
  pollfd p{s.master, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char buf[65536];
  const ssize_t n = read(s.master, buf, sizeof buf);
  if (n <= 0) return false;
  s.output.append(buf, static_cast<size_t>(n));
  return true;
}

}  // namespace

double WaitForText(PtySession& s, const std::string& text, int timeoutMs) {
  const double deadline = Now() + timeoutMs / 1000.0;
  size_t from = 0;
  for (;;) {
    if (s.output.find(text, from) != std::string::npos) return Now();
    from = s.output.size() > text.size() ? s.output.size() - text.size() : 0;
    const double left = deadline - Now();
    if (left <= 0) return -1;
    ReadSome(s, static_cast<int>(left * 1000) + 1);
  }
}

void Drain(PtySession& s, int timeoutMs) {
  const double deadline = Now() + timeoutMs / 1000.0;
  for (double left = timeoutMs / 1000.0; left > 0; left = deadline - Now())
    ReadSome(s, static_cast<int>(left * 1000) + 1);
}

int Stop(PtySession& s) {
  int status = -1;
  if (s.pid > 0) {
    kill(s.pid, SIGTERM);
    const double deadline = Now() + 1.0;
    while (waitpid(s.pid, &status, WNOHANG) == 0) {
      if (Now() > deadline) {
        kill(s.pid, SIGKILL);
        waitpid(s.pid, &status, 0);
        break;
      }
      ReadSome(s, 10);  // the program may be writing its way out
    }
  }
  if (s.master >= 0) close(s.master);
  s.pid = -1;
  s.master = -1;
  return status;
}

}  // namespace bench
