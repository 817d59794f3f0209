// Running an archiver: finding it, its scratch directory, fork and exec with a clean
// environment, and reading its output and errors under the read's watch.
#include "platform/archives/tool_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace archives::internal {

namespace {

// In the child, between fork and exec: only calls safe there.
[[noreturn]] void StartChild(const ToolCommand& command, int out, int err, char* const* argv,
                             char* const* envp) {
  setpgid(0, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction act {};
  act.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &act, nullptr);
  // A write past the file size limit fails instead of ending the tool.
  act.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &act, nullptr);
  // All kept clear of 0-2 first, should zub run without one of them open.
  int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0 && null < 3) null = fcntl(null, F_DUPFD_CLOEXEC, 3);
  if (out < 3) out = fcntl(out, F_DUPFD_CLOEXEC, 3);
  if (err < 3) err = fcntl(err, F_DUPFD_CLOEXEC, 3);
  if (null < 0 || out < 0 || err < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  close_range(3, UINT_MAX, 0);
  if (chdir(command.dir.c_str()) != 0) _exit(127);
  const rlimit size{static_cast<rlim_t>(command.fileSizeLimit), static_cast<rlim_t>(command.fileSizeLimit)};
  const rlimit noCore{0, 0};
  if (setrlimit(RLIMIT_FSIZE, &size) != 0 || setrlimit(RLIMIT_CORE, &noCore) != 0) _exit(127);
  execve(command.program.c_str(), argv, envp);
  _exit(127);
}

int OpenPidFd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// Takes what the tool wrote on standard error, keeping the start; false at
// its end.
bool ReadErrors(int fd, std::string& err) {
  char buf[4096];
  for (;;) {
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got > 0) {
      err.append(buf,
                 std::min(static_cast<size_t>(got), kToolErrorMax - std::min(err.size(), kToolErrorMax)));
      continue;
    }
    return got < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

void RemoveEntries(int dirFd) {
  DIR* d = fdopendir(dirFd);
  if (d == nullptr) {
    close(dirFd);
    return;
  }
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (unlinkat(dirfd(d), name.c_str(), 0) == 0) continue;
    const int sub = openat(dirfd(d), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) continue;
    fchmod(sub, 0700);
    RemoveEntries(sub);
    unlinkat(dirfd(d), name.c_str(), AT_REMOVEDIR);
  }
  closedir(d);
}

}  // namespace

bool RunTool(const ToolCommand& command, size_t cap, ReadWatch& watch, ToolOutput& result,
             int64_t shownBefore) {
  result = ToolOutput{};
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(command.program.c_str()));
  for (const std::string& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Nothing of zub's own environment: the tool's messages in one language,
  // its home and temporary files in the scratch.
  std::string home = "HOME=" + command.dir, tmp = "TMPDIR=" + command.dir;
  std::string path = "PATH=/usr/bin:/bin", locale = "LC_ALL=C.UTF-8";
  char* envp[] = {path.data(), home.data(), tmp.data(), locale.data(), nullptr};

  int pipeFds[2], errFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  if (pipe2(errFds, O_CLOEXEC) != 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return false;
  }
  const pid_t pid = fork();
  if (pid == 0) StartChild(command, pipeFds[1], errFds[1], argv.data(), envp);
  close(pipeFds[1]);
  close(errFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    close(errFds[0]);
    return false;
  }
  // Read as it comes, never waited for.
  int errPipe = errFds[0];
  fcntl(errPipe, F_SETFL, O_NONBLOCK);
  setpgid(pid, pid);
  const int pidFd = OpenPidFd(pid);
  int pipe = pipeFds[0];
  int status = 0;
  char buf[16384];
  while ((pipe >= 0 || !result.exited) && watch.Tick()) {
    pollfd fds[3];
    nfds_t n = 0;
    if (pipe >= 0) fds[n++] = {pipe, POLLIN, 0};
    const nfds_t pidAt = n;
    if (!result.exited && pidFd >= 0) fds[n++] = {pidFd, POLLIN, 0};
    const nfds_t errAt = n;
    if (errPipe >= 0) fds[n++] = {errPipe, POLLIN, 0};
    int wait = watch.WaitMs();
    // Without a process descriptor the end of the tool is looked for in turns.
    if (!result.exited && pidFd < 0) wait = std::min(wait, 10);
    // At least a millisecond: a callback due at every tick never makes this
    // a busy loop.
    if (poll(fds, n, std::max(wait, 1)) < 0 && errno != EINTR) break;
    if (pipe >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t got = read(pipe, buf, sizeof buf);
      if (got > 0) {
        result.out.append(buf, static_cast<size_t>(got));
        watch.ShowReceived(shownBefore + static_cast<int64_t>(result.out.size()));
        if (result.out.size() > cap) {
          result.out.resize(cap);
          result.capped = true;
          break;
        }
      } else if (got == 0 || errno != EINTR) {
        close(pipe);
        pipe = -1;
      }
    }
    if (errPipe >= 0 && (fds[errAt].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        !ReadErrors(errPipe, result.err)) {
      close(errPipe);
      errPipe = -1;
    }
    const bool ended = pidFd >= 0 ? pidAt < errAt && (fds[pidAt].revents & POLLIN) != 0
                                  : !result.exited && waitpid(pid, &status, WNOHANG) == pid;
    if (ended && !result.exited) {
      // What the tool left running goes with it (its group is kept while the
      // tool is not reaped).
      kill(-pid, SIGKILL);
      if (pidFd >= 0) waitpid(pid, &status, 0);
      result.exited = true;
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
  }
  if (!result.exited) {
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  if (errPipe >= 0) {
    // What it wrote there before it ended.
    ReadErrors(errPipe, result.err);
    close(errPipe);
  }
  if (pipe >= 0) close(pipe);
  if (pidFd >= 0) close(pidFd);
  return true;
}

std::string MakeScratch(const std::string& parent) {
  std::string base = parent;
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  }
  std::string dir = base + "/zub-XXXXXX";
  return mkdtemp(dir.data()) != nullptr ? dir : std::string();
}

void RemoveScratch(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  RemoveEntries(fd);
  rmdir(dir.c_str());
}

std::string FindTool(const std::vector<std::string>& dirs, const char* name) {
  const auto othersMayChange = [](const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; };
  for (const std::string& dir : dirs) {
    if (dir.empty() || dir[0] != '/') continue;
    const std::string path = dir + "/" + name;
    struct stat st, in;
    if (stat(dir.c_str(), &in) != 0 || othersMayChange(in) || stat(path.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode) || othersMayChange(st))
      continue;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return std::string();
}

}  // namespace archives::internal
