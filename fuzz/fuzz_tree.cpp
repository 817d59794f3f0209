// The fuzz targets' temporary directory, removed at exit, the files put in it, and the
// in-memory machine.
#include "fuzz/fuzz_tree.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "console/console_init.h"
#include "platform/pc/pc.h"

namespace {

std::string& Dir() {
  static std::string dir;
  return dir;
}

int RemoveOne(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

void RemoveDir() {
  if (!Dir().empty()) nftw(Dir().c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

const std::string& FuzzDir() {
  if (Dir().empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zub-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    Dir() = pattern + "/";
    std::atexit(RemoveDir);
  }
  return Dir();
}

void PutFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen((FuzzDir() + name).c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + name);
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void StartFuzzMachine() {
  static bool started = false;
  if (started) return;
  pc::Reset(pc::MachineConfig{});
  static Console console;  // the harness's, for the whole process
  ConsoleToolkitInit(console);
  started = true;
}
