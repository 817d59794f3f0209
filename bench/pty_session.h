#pragma once
// A program run on a pseudo-terminal this process drives: what it writes is
// read and kept, keys are written to it, and it is ended on request.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

struct PtySession {
  pid_t pid = -1;
  int master = -1;
  std::string output;  // everything read so far
  double started = 0;  // bench::Now() just before the fork
};

// Starts argv[0] (a path) in dir with the environment changed ("NAME=value"
// sets, a bare "NAME" removes), on a terminal of rows x cols. False when it cannot be started.
bool StartOnPty(PtySession& s, const std::vector<std::string>& argv, const std::string& dir,
                const std::vector<std::string>& env, int rows, int cols);
// Reads what arrives until `text` is in the output or timeoutMs passes;
// the moment it was found (bench::Now()), or a negative value.
double WaitForText(PtySession& s, const std::string& text, int timeoutMs);
// Reads what arrives within timeoutMs.
void Drain(PtySession& s, int timeoutMs);
// Ends the program (SIGTERM, then SIGKILL after a second) and closes the
// terminal; its exit status as waitpid gives it.
int Stop(PtySession& s);

}  // namespace bench
