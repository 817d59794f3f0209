// Reading the FILE_ID.DIZ of a 2 MB ZIP and of a 2 MB ARJ through zub's
// archive reader (as Ctrl-G does, an ARJ through the archiver it finds:
// unar; and, as a third figure, through arj alone, as where unar is
// missing), against `unzip -p` and `arj p` of the same member, in turns. The
// description stands last, after 2 MB that do not compress, so a reader
// that walks the archive walks all of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/bench_tree.h"
#include "bench/in_turns.h"
#include "platform/archives/archives.h"

extern char** environ;

namespace {

const std::string kDiz =
    "SYSOP TOOL v1.0 - keeps the file areas\r\n"
    "of a bulletin board in step with their\r\n"
    "lists. Freeware.\r\n";

bool Installed(const char* program) {
  for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
    if (access((std::string(dir) + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Runs argv (looked up on PATH) and gives what it wrote on standard output;
// false when it did not end with status 0.
bool Run(const std::vector<std::string>& args, std::string& out) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  out.clear();
  char buf[65536];
  for (ssize_t n; spawned == 0 && (n = read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// C:\ARCH\UP.ZIP or UP.ARJ: TOOL.EXE of 2 MB that do not compress, then
// FILE_ID.DIZ; empty when the archiver failed.
std::string MakeArchive(bool arj) {
  const std::string dir = bench::FreshDir("ARCH");
  std::string noise(2 << 20, '\0');
  bench::Lcg lcg{11};
  for (char& c : noise) c = static_cast<char>(lcg.Next() >> 24);
  bench::WriteBytes(dir + "/TOOL.EXE", noise);
  bench::WriteBytes(dir + "/FILE_ID.DIZ", kDiz);
  const std::string archive = dir + (arj ? "/UP.ARJ" : "/UP.ZIP");
  std::string out;
  const bool made =
      arj ? Run({"arj", "a", "-e", "-y", archive, dir + "/TOOL.EXE", dir + "/FILE_ID.DIZ"}, out)
          : Run({"zip", "-q", "-j", "-X", archive, dir + "/TOOL.EXE", dir + "/FILE_ID.DIZ"}, out);
  return made && bench::Exists(archive) ? archive : std::string();
}

void BM_ArchiveDescription(benchmark::State& state) {
  const bool arj = state.range(0) >= 1;
  const bool arjAlone = state.range(0) == 2;
  for (const char* program :
       arj ? std::vector<const char*>{"arj", "unar", "lsar"} : std::vector<const char*>{"zip", "unzip"}) {
    if (!Installed(program)) {
      for (auto _ : state) {
      }
      state.SkipWithError((std::string("skipped: ") + program + " is not installed").c_str());
      return;
    }
  }
  const std::string archive = MakeArchive(arj);
  if (archive.empty()) {
    for (auto _ : state) {
    }
    state.SkipWithError("the archiver made no archive");
    return;
  }
  bench::MapDriveC();
  const std::string dosPath = arj ? "C:\\ARCH\\UP.ARJ" : "C:\\ARCH\\UP.ZIP";
  archives::ArchiveReadOptions options;
  if (arjAlone) {
    // A directory where the only archiver is arj.
    const std::string tools = bench::FreshDir("ARJONLY");
    for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
      if (symlink((std::string(dir) + "arj").c_str(), (tools + "/arj").c_str()) == 0 &&
          access((tools + "/arj").c_str(), X_OK) == 0)
        break;
      unlink((tools + "/arj").c_str());
    }
    options.toolDirs = {tools};
  }
  static char member[65537];
  const auto zub = [&dosPath, &options](double& seconds) -> std::string {
    constexpr std::string_view kNames[] = {"FILE_ID.DIZ", "DESC.SDI"};
    const double start = bench::Now();
    const archives::ArchiveRead r =
        archives::ReadArchiveMember(dosPath, kNames, 2, member, sizeof member, options);
    seconds = bench::Now() - start;
    if (r.reason != archives::ArchiveReason::kFound ||
        std::string(member, static_cast<size_t>(r.len)) != kDiz)
      return std::string("the description did not come: ") + archives::ArchiveReasonName(r.reason);
    return "";
  };
  const auto reference = [&archive, arj](double& seconds) -> std::string {
    std::string out;
    const double start = bench::Now();
    const bool ran = arj ? Run({"arj", "p", archive, "FILE_ID.DIZ"}, out)
                         : Run({"unzip", "-p", archive, "FILE_ID.DIZ"}, out);
    seconds = bench::Now() - start;
    return ran && out.find(kDiz) != std::string::npos ? "" : "the reference did not print the description";
  };
  bench::RunInTurns(state, {{"zub", zub}, {"reference", reference}}, 21);
  bench::RemoveTree(bench::ScratchRoot() + "/ARCH");
  bench::RemoveTree(bench::ScratchRoot() + "/ARJONLY");
}

}  // namespace

BENCHMARK(BM_ArchiveDescription)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
