// Reading the FILE_ID.DIZ of a 2 MB ZIP and of a 2 MB ARJ through zub's
// archive reader (as Ctrl-G does, an ARJ through the chain of its readers:
// arj first; and, as a third figure, through arj alone), against `unzip -p`
// and `arj p` of the same member, in turns. The description stands last,
// after 2 MB that do not compress, so a reader that walks the archive walks
// all of it. And `zub --add --dry-run` over 500 new archives of six kinds
// (ZIP, 7z, LHA, ARJ, ARC, CAB) against a shell loop that runs the fastest
// archiver of each kind on each.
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
#include "tests/support/archive_maker.h"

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

constexpr int kMixedFiles = 500;

// The kinds of the mixed uploads: the extension, and the shell command that
// prints a FILE_ID.DIZ of "$f" with the fastest archiver of the kind.
struct MixedKind {
  const char* ext;
  const char* print;
};
constexpr MixedKind kMixedKinds[] = {
    {"ZIP", "unzip -p \"$f\" FILE_ID.DIZ"},   {"7Z", "7z x -so \"$f\" FILE_ID.DIZ"},
    {"LZH", "7z x -so \"$f\" FILE_ID.DIZ"},   {"ARJ", "arj p \"$f\" FILE_ID.DIZ"},
    {"ARC", "nomarch -p \"$f\" FILE_ID.DIZ"}, {"CAB", "7z x -so \"$f\" FILE_ID.DIZ"},
};

// C:\MIXED\: an empty list and 500 new archives, the kinds in turn, each of
// a program, a text and a FILE_ID.DIZ; C:\MIXEDBBS\FLSEARCH.CTL names the
// area. Empty when an archiver failed.
std::string MixedTree() {
  bench::MakeDirs(bench::ScratchRoot() + "/MIXEDBBS");
  bench::WriteBytes(bench::ScratchRoot() + "/MIXEDBBS/FLSEARCH.CTL", "C:\\MIXED Mixed_uploads\r\n");
  const std::string d = bench::FreshDir("MIXED");
  const std::string work = bench::FreshDir("MIXEDWORK");
  bench::WriteBytes(d + "/FILES.BBS", "");
  bench::Lcg lcg{5};
  for (int n = 0; n < kMixedFiles; ++n) {
    const MixedKind& kind = kMixedKinds[n % 6];
    const std::string diz = "Upload " + std::to_string(n) + " - a tool of some use\r\nfor DOS 3.3 and up\r\n";
    std::string tool(20000, '\0');
    for (char& c : tool) c = static_cast<char>('a' + (lcg.Next() >> 28));
    const std::vector<ArchiveMember> members = {
        {"README.TXT", std::string(2000, 'r')}, {"TOOL.EXE", tool}, {"FILE_ID.DIZ", diz}};
    const std::string path = d + "/UP" + std::to_string(1000 + n) + "." + kind.ext;
    std::string bytes;
    const std::string e = kind.ext;
    if (e == "ZIP") bytes = MakeArchive(ArchiveKind::Zip, members);
    if (e == "7Z") bytes = MakeArchive(ArchiveKind::SevenZip, members);
    if (e == "LZH") bytes = MakeArchive(ArchiveKind::Lha, members);
    if (e == "CAB") bytes = MakeArchive(ArchiveKind::Cab, members);
    if (e == "ARJ" || e == "ARC") {
      std::vector<std::string> args{e == "ARJ" ? "arj" : "arc", "a"};
      if (e == "ARJ") args.insert(args.end(), {"-e", "-y"});
      args.push_back(path);
      for (const ArchiveMember& m : members) {
        bench::WriteBytes(work + "/" + m.path, m.data);
        args.push_back(work + "/" + m.path);
      }
      // arc keeps the paths it is given: it runs in the work directory.
      if (e == "ARC") {
        for (size_t i = 3; i < args.size(); ++i) args[i] = args[i].substr(work.size() + 1);
        args[2] = path;
        args.insert(args.begin(), {"sh", "-c", "cd \"$0\" && exec \"$@\"", work});
      }
      std::string out;
      if (!Run(args, out) || !bench::Exists(path)) return "";
      continue;
    }
    bench::WriteBytes(path, bytes);
  }
  bench::RemoveTree(work);
  bench::SyncAll();
  return d;
}

std::string RunProcess(const std::vector<std::string>& args, double& seconds) {
  std::string out;
  const double start = bench::Now();
  const bool ran = Run(args, out);
  seconds = bench::Now() - start;
  if (!ran) return "it did not end with status 0";
  return out.empty() ? "it printed nothing" : "";
}

void BM_BatchAddMixed(benchmark::State& state) {
  for (const char* program : {"arj", "arc", "nomarch", "7z", "unzip"}) {
    if (!Installed(program)) {
      for (auto _ : state) {
      }
      state.SkipWithError((std::string("skipped: ") + program + " is not installed").c_str());
      return;
    }
  }
  const std::string dir = MixedTree();
  if (dir.empty()) {
    for (auto _ : state) {
    }
    state.SkipWithError("an archiver made no archive");
    return;
  }
  bench::MapDriveC();
  std::string loop = "cd \"$0\" || exit 1; ";
  for (const MixedKind& k : kMixedKinds)
    loop += std::string("for f in *.") + k.ext + "; do " + k.print + " 2>/dev/null; done; ";
  const auto zub = [](double& s) {
    return RunProcess({bench::ZubProgram(), "RA=C:\\MIXEDBBS", "--add", "--dry-run", "Mixed uploads"}, s);
  };
  const auto shellLoop = [&loop, &dir](double& s) { return RunProcess({"sh", "-c", loop, dir}, s); };
  bench::RunInTurns(state, {{"zub", zub}, {"reference", shellLoop}}, 11);
  bench::RemoveTree(dir);
  bench::RemoveTree(bench::ScratchRoot() + "/MIXEDBBS");
}

}  // namespace

BENCHMARK(BM_BatchAddMixed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveDescription)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
