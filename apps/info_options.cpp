// --help and --version: finding them among the parameters and printing the usage or the version.
#include "apps/info_options.h"

#include <cstdio>
#include <cstring>

#include "zub_version.h"

int AnswerInfoOption(const char* name, const char* usage, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    int written = 0;
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
      written = std::fputs(usage, stdout);
    else if (std::strcmp(argv[i], "--version") == 0)
      written = std::printf("%s %s\n", name, ZUB_VERSION);
    else
      continue;
    if (written < 0 || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "%s: cannot write to standard output\n", name);
      return 1;
    }
    return 0;
  }
  return -1;
}
