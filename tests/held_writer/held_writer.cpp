// Another writer of a list, for the tests: opens the file once for
// appending, keeps it open while it carries out its steps, then closes it.
//
//   held_writer FILE STEP...
//   text:BYTES        writes BYTES in one write (\r, \n and \\ as in C)
//   lines:N:GAP:HALF  writes N lines "UP000000.ZIP uploaded line 0" (CR LF,
//                     numbered on from the last), GAP ms apart; each in two
//                     writes HALF ms apart when HALF > 0
//   sleep:MS          waits
//   mark              prints "mark" on standard output
//   hold              waits until standard input ends
// "ready" is printed once the file is open, "done" before it is closed.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

void Sleep(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0) {
  }
}

void Put(int fd, const std::string& bytes) {
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::exit(3);
}

std::string Unescaped(const char* s) {
  std::string out;
  for (; *s != '\0'; ++s) {
    if (*s != '\\' || s[1] == '\0') {
      out += *s;
      continue;
    }
    ++s;
    out += *s == 'r' ? '\r' : *s == 'n' ? '\n' : *s;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: held_writer FILE STEP...\n");
    return 2;
  }
  const int fd = open(argv[1], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return 1;
  Say("ready");
  int line = 0;
  for (int i = 2; i < argc; ++i) {
    const char* step = argv[i];
    if (std::strncmp(step, "text:", 5) == 0) {
      Put(fd, Unescaped(step + 5));
    } else if (std::strncmp(step, "lines:", 6) == 0) {
      long n = 0, gap = 0, half = 0;
      if (std::sscanf(step + 6, "%ld:%ld:%ld", &n, &gap, &half) < 2) return 2;
      for (long k = 0; k < n; ++k, ++line) {
        char text[64];
        std::snprintf(text, sizeof text, "UP%06d.ZIP uploaded line %d\r\n", line, line);
        const std::string whole = text;
        if (half > 0) {
          Put(fd, whole.substr(0, 16));
          Sleep(half);
          Put(fd, whole.substr(16));
        } else {
          Put(fd, whole);
        }
        if (k + 1 < n) Sleep(gap);
      }
    } else if (std::strncmp(step, "sleep:", 6) == 0) {
      Sleep(std::atol(step + 6));
    } else if (std::strcmp(step, "mark") == 0) {
      Say("mark");
    } else if (std::strcmp(step, "hold") == 0) {
      char c;
      while (read(0, &c, 1) > 0) {
      }
    } else {
      std::fprintf(stderr, "held_writer: unknown step %s\n", step);
      return 2;
    }
  }
  Say("done");
  close(fd);
  return 0;
}
