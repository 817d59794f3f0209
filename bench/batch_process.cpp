// Running a program, and zub in batch mode, as a child process timed from fork to exit.
#include "bench/batch_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

#include "bench/bench_tree.h"

extern char** environ;

namespace bench {

std::string RunProgram(std::vector<std::string> argv, int wanted, double& seconds) {
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const double start = Now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return "cannot start " + argv[0];
  int status = 0;
  waitpid(pid, &status, 0);
  seconds = Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != wanted)
    return argv[0] + " ended with " + std::to_string(WEXITSTATUS(status)) + ", not " + std::to_string(wanted);
  return "";
}

std::string RunZubBatch(const std::string& ra, const std::vector<std::string>& args, int wanted,
                        double& seconds) {
  std::vector<std::string> argv{ZubProgram(), "RA=" + ra};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(std::move(argv), wanted, seconds);
}

}  // namespace bench
