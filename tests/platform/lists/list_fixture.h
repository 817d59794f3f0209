#pragma once
// The list services' tests: another program appending to a list every
// millisecond, a program run as another user, the append-only and
// immutable flags, and a look at a list's lines.
#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/fault_seams.h"
#include "tests/platform/dos/dos_fixture.h"

namespace list_test {

constexpr uid_t kNobody = 65534;

// The lines of a list's bytes, every byte of them: CR, CR LF and LF end a
// line; a Ctrl-Z is an ordinary byte here.
inline std::vector<std::string> RawLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Another program appending a line to a list by its name every millisecond
// ("UP-000001 uploaded line"), each line in one write, as a BBS's upload
// processor does, until it is stopped.
class Appender {
 public:
  explicit Appender(const std::string& hostPath, std::string prefix = "UP") : prefix_(std::move(prefix)) {
    int stop[2];
    int result[2];
    if (pipe(stop) != 0 || pipe(result) != 0) ADD_FAILURE() << "no pipe";
    pid_ = fork();
    if (pid_ == 0) {
      close(stop[1]);
      close(result[0]);
      int n = 0;
      for (;;) {
        // No list there yet: nothing written this time.
        const int fd = open(hostPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd >= 0) {
          char line[64];
          const int len = std::snprintf(line, sizeof line, "%s-%06d uploaded line\r\n", prefix_.c_str(), n);
          if (write(fd, line, static_cast<size_t>(len)) != len) _exit(3);
          close(fd);
          ++n;
        }
        pollfd p{stop[0], POLLIN, 0};
        if (poll(&p, 1, 1) != 0) break;
      }
      if (write(result[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
      _exit(0);
    }
    close(stop[0]);
    close(result[1]);
    stop_ = stop[1];
    result_ = result[0];
  }
  // Stops it; the lines it wrote.
  int Stop() {
    if (pid_ <= 0) return lines_;
    close(stop_);
    if (read(result_, &lines_, sizeof lines_) != static_cast<ssize_t>(sizeof lines_)) lines_ = -1;
    close(result_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return lines_;
  }
  ~Appender() { Stop(); }
  // Every line it wrote is among these exactly once.
  void ExpectEachLineOnce(const std::vector<std::string>& lines) const {
    std::map<std::string, int> seen;
    for (const std::string& l : lines)
      if (l.rfind(prefix_ + "-", 0) == 0) ++seen[l];
    for (int i = 0; i < lines_; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "%s-%06d uploaded line", prefix_.c_str(), i);
      EXPECT_EQ(seen[line], 1) << line;
      seen.erase(line);
    }
    for (const auto& [line, count] : seen) ADD_FAILURE() << "a torn or strange line: " << line;
  }

 private:
  std::string prefix_;
  pid_t pid_ = -1;
  int stop_ = -1;
  int result_ = -1;
  int lines_ = 0;
};

// Runs body in a child under another user (root is needed to become one);
// its exit code, or -1 when this program cannot change its user.
template <typename Body>
int AsUser(uid_t uid, Body body) {
  if (geteuid() != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(uid) != 0 || setuid(uid) != 0) _exit(250);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// Sets file flags (FS_APPEND_FL, FS_IMMUTABLE_FL) and clears them again
// when it goes, so the test's tree can be removed. `why` tells why they
// could not be set (not root, or a file system without them).
class FileFlags {
 public:
  FileFlags(const std::string& path, int flags) : path_(path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int old = 0;
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &old) != 0) {
      why_ = std::string("cannot read the file flags: ") + std::strerror(errno);
    } else {
      int now = old | flags;
      if (ioctl(fd, FS_IOC_SETFLAGS, &now) != 0)
        why_ = std::string("cannot set append-only or immutable (needs root and ext4-like file system): ") +
               std::strerror(errno);
      else
        set_ = true;
      old_ = old;
    }
    if (fd >= 0) close(fd);
  }
  ~FileFlags() {
    if (!set_) return;
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ioctl(fd, FS_IOC_SETFLAGS, &old_);
      close(fd);
    }
  }
  FileFlags(const FileFlags&) = delete;
  FileFlags& operator=(const FileFlags&) = delete;
  bool Set() const { return set_; }
  const std::string& Why() const { return why_; }

 private:
  std::string path_;
  std::string why_;
  int old_ = 0;
  bool set_ = false;
};

// The entries of a directory of zub's temporary naming.
inline std::vector<std::string> TempsIn(const std::string& dir) {
  std::vector<std::string> temps;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::strncmp(e->d_name, ".zub-", 5) == 0) temps.emplace_back(e->d_name);
    closedir(d);
  }
  return temps;
}

// A test on the list of the area C:\AREA.
class ListTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    MakeDirs(C("AREA"));
  }
  std::string List() const { return C("AREA/FILES.BBS"); }
};

}  // namespace list_test
