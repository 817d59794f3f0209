#pragma once
// Runs the held_writer test program (tests/held_writer) against a list: a
// writer that keeps the list open while it writes, in another process.
// Each test program that uses it gets the program's path as ZUB_HELD_WRITER.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

class HeldWriter {
 public:
  // Starts the writer on the Linux path `file` with its steps, and waits
  // until it has the file open.
  HeldWriter(const std::string& file, const std::vector<std::string>& steps) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      std::vector<std::string> args{ZUB_HELD_WRITER, file};
      args.insert(args.end(), steps.begin(), steps.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = fdopen(out[0], "r");
    EXPECT_EQ(Next(), "ready");
  }
  ~HeldWriter() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Finish();
    }
  }
  HeldWriter(const HeldWriter&) = delete;
  HeldWriter& operator=(const HeldWriter&) = delete;

  // The next word it prints ("mark", "done"); empty once it has ended.
  std::string Next() {
    char line[64];
    if (stdout_ == nullptr || std::fgets(line, sizeof line, stdout_) == nullptr) return {};
    std::string word(line);
    if (!word.empty() && word.back() == '\n') word.pop_back();
    return word;
  }
  // Ends a "hold" step.
  void Release() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
  }
  // Waits for it to end; its exit status.
  int Finish() {
    Release();
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = -1;
    if (stdout_ != nullptr) std::fclose(stdout_);
    stdout_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  FILE* stdout_ = nullptr;
};

// How many runs each held-writer case makes: a few in ctest, more for a
// soak run (ZUB_SOAK_RUNS=100, scripts/held_writer_soak.sh).
inline int SoakRuns(int few = 2) {
  const char* runs = std::getenv("ZUB_SOAK_RUNS");
  return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : few;
}
