#pragma once
// The fixture of the tests that read through archivers: a drive C: tree,
// options whose scratch lies in it, and directories of chosen real
// archivers or of fake ones (shell scripts) to point the read at.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/archives/archives.h"
#include "tests/support/archive_maker.h"
#include "tests/support/drive_c.h"
#include "tests/support/tool_archives.h"

inline constexpr std::string_view kNames[] = {"FILE_ID.DIZ", "DESC.SDI"};
inline constexpr int kMax = 65536 + 1;

// A description long enough that every archiver compresses it.
inline const std::string& Diz() {
  static const std::string diz = CompressibleText(1500);
  return diz;
}

// The installed program of this name, where zub looks for archivers;
// empty when there is none.
inline std::string PathOf(const char* program) {
  for (const std::string& dir : archives::DefaultToolDirs()) {
    const std::string path = dir + "/" + program;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// A program, the description and a text file.
inline std::vector<ArchiveMember> Members() {
  return {{"TOOL.EXE", CompressibleText(6000)}, {"FILE_ID.DIZ", Diz()}, {"README.TXT", "read me\r\n"}};
}

class ArchiveToolTest : public DriveCTest {
 protected:
  void SetUp() override {
    DriveCTest::SetUp();
    MakeDirs(tmp_ / "scratch");
  }

  // Options whose scratch lies in the test's tree, reaching the archivers
  // in `dirs` (the machine's own when none are given).
  archives::ArchiveReadOptions Options(std::vector<std::string> dirs = archives::DefaultToolDirs()) {
    archives::ArchiveReadOptions o;
    o.toolDirs = std::move(dirs);
    o.scratchParent = tmp_ / "scratch";
    return o;
  }

  archives::ArchiveRead Read(const std::string& bytes, std::string& got,
                             const archives::ArchiveReadOptions& options,
                             const std::string& name = "UP.ARC") {
    WriteFile(C(name), bytes);
    std::vector<char> out(kMax);
    const archives::ArchiveRead r =
        archives::ReadArchiveMember("C:\\" + name, kNames, 2, out.data(), kMax, options);
    got.assign(out.data(), static_cast<size_t>(r.len));
    return r;
  }

  // A directory holding links to these installed programs, and no other.
  std::vector<std::string> Only(std::initializer_list<const char*> programs) {
    const std::string dir = tmp_ / ("tools-" + std::to_string(++dirs_));
    MakeDirs(dir);
    chmod(dir.c_str(), 0755);
    for (const char* p : programs) {
      for (const char* from : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        if (access((std::string(from) + p).c_str(), X_OK) == 0) {
          std::filesystem::create_symlink(std::string(from) + p, dir + "/" + p);
          break;
        }
      }
    }
    return {dir};
  }

  // A directory with fake programs: shell scripts.
  std::vector<std::string> Fakes(std::initializer_list<std::pair<const char*, std::string>> scripts) {
    const std::string dir = tmp_ / ("fakes-" + std::to_string(++dirs_));
    MakeDirs(dir);
    chmod(dir.c_str(), 0755);
    for (const auto& [name, script] : scripts) {
      const std::string path = dir + "/" + name;
      WriteFile(path, "#!/bin/sh\n" + script + "\n");
      chmod(path.c_str(), 0755);
    }
    return {dir};
  }

  // Every path in the test's tree but the archive itself and the tools.
  std::set<std::string> Tree() {
    std::set<std::string> paths;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp_.path())) {
      const std::string p = e.path().string().substr(tmp_.path().size());
      if (!p.starts_with("/tools-") && !p.starts_with("/fakes-") && p != "/pids") paths.insert(p);
    }
    return paths;
  }

  int dirs_ = 0;
};

#define NEED(program)      \
  if (!Installed(program)) \
  GTEST_SKIP() << (program) << " is not installed (scripts/install-deps.sh installs it)"
