// Moving a 200 MB file to another area as the commit does it (the area
// chooser answered, the move, the line in the other area's list, the syncs of
// that list and directory): within one file system against mv of the same
// file; from a tmpfs to the disk (skipped where the machine has no tmpfs)
// against mv followed by an fsync of the copy, the least a durable move
// across file systems does, and mv alone beside them. The other area is a
// big one: 65,000 files of lower-case names and a FILES.BBS in capitals.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "bench/bench_tree.h"
#include "bench/big_area.h"
#include "bench/in_turns.h"
#include "console/keyboard.h"
#include "editor/filelist/commit_work.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/move_to_area.h"
#include "editor/shell/commit_screen.h"
#include "platform/dos/directory_index.h"
#include "platform/exit/program_exit.h"
#include "platform/pc/pc.h"

extern char** environ;

namespace {

constexpr long kBigBytes = 200L * 1024 * 1024;
const std::time_t kBigTime = 820000000;
constexpr long kTmpfsMagic = 0x01021994;

struct BigTree {
  std::string a, b, source, target;
};

void MakeBigFile(const std::string& path) {
  std::string block(1 << 20, '\0');
  bench::Lcg lcg{7};
  for (char& c : block) c = static_cast<char>(lcg.Next() >> 24);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (long done = 0; done < kBigBytes; done += static_cast<long>(block.size())) {
    block[0] = static_cast<char>(done >> 20);  // no two megabytes alike
    if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) break;
  }
  close(fd);
  bench::SetMtime(path, kBigTime);
}

// C:\BIGB\, the other area: 65,000 files, made once.
const std::string& OtherArea() {
  static const std::string dir = [] {
    const std::string d = bench::FreshDir("BIGB");
    bench::FillLowerCase(d, 'B', 65000);
    return d;
  }();
  return dir;
}

// C:\BIGA\BIG.ZIP and C:\BIGB\, the other area with a short list; area A
// lies in `sourceRoot` (a directory mapped as drive D:) when one is given.
BigTree MakeTree(const std::string& sourceRoot) {
  BigTree t;
  if (sourceRoot.empty()) {
    t.a = bench::FreshDir("BIGA");
  } else {
    t.a = sourceRoot + "/BIGA";
    bench::RemoveTree(t.a);
    bench::MakeDirs(t.a);
  }
  t.b = OtherArea();
  t.source = t.a + "/BIG.ZIP";
  t.target = t.b + "/BIG.ZIP";
  MakeBigFile(t.source);
  bench::WriteBytes(t.a + "/FILES.BBS", bench::ListLine("BIG.ZIP", "A big file") + "\r\n");
  bench::WriteBytes(t.b + "/FILES.BBS", bench::ListLine("OTHER.ZIP", "Another file") + "\r\n");
  bench::SyncAll();
  return t;
}

// Puts the file back where each measurement starts and writes everything
// out. Across file systems the file is made anew when it went.
void Restore(const BigTree& t) {
  if (!bench::Exists(t.source) && rename(t.target.c_str(), t.source.c_str()) != 0) MakeBigFile(t.source);
  unlink(t.target.c_str());
  bench::WriteBytes(t.b + "/FILES.BBS", bench::ListLine("OTHER.ZIP", "Another file") + "\r\n");
  bench::SyncAll();
}

bool SameSize(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const off_t size = lseek(fd, 0, SEEK_END);
  close(fd);
  return size == kBigBytes;
}

// The move, as a commit makes it: in the commit's directory index, which
// reads each directory the move needs once.
std::string ZubMove(const BigTree& t, const char* sourceDir, double& seconds) {
  Restore(t);
  bench::MapDriveC();
  bench::InMemoryMachine();
  bench::AddArea("Area A", sourceDir, sourceDir);
  bench::AddArea("Area B", "C:\\BIGB\\", "C:\\BIGB\\");
  bench::TheList().FileDir = sourceDir;
  bench::TheList().ListDir = sourceDir;
  FileEntry e;
  e.Name = "BIG.ZIP";
  e.Description = "A big file";
  e.Move = true;
  bench::TheList().Append(e);
  pc::QueueScan(scan::kDown);
  pc::QueueKey(key::kEnter.code);
  ScreenCommitUi ui(bench::TheConsole(), bench::TheBoard());
  CommitWork work;
  const std::string source = std::string(sourceDir) + "BIG.ZIP";
  const double start = bench::Now();
  try {
    const dos::DirectoryIndex index;
    AreaList& list = bench::TheList();
    const Board& board = bench::TheBoard();
    const int16_t area = AskMoveTarget(list, 1, source, board, work, ui);
    PlaceInArea(list, 1, source, area, board, work, ui);
    FinishMoves(list, board, work, ui);
  } catch (const ProgramExit& ex) {
    return "the move ended the program with code " + std::to_string(ex.code);
  } catch (const pc::InputExhausted&) {
    return "the move asked more than the script answers";
  }
  seconds = bench::Now() - start;
  return work.Troubles.empty() && !bench::Exists(t.source) && SameSize(t.target) ? ""
                                                                                 : "the file did not move";
}

bool Run(const char* const* argv) {
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
    return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string MoveWithMv(const BigTree& t, bool thenFsync, double& seconds) {
  const char* argv[] = {"mv", t.source.c_str(), t.target.c_str(), nullptr};
  Restore(t);
  const double start = bench::Now();
  const bool ran = Run(argv);
  if (thenFsync) {
    const int fd = open(t.target.c_str(), O_RDONLY | O_CLOEXEC);
    fsync(fd);
    close(fd);
  }
  seconds = bench::Now() - start;
  return ran && SameSize(t.target) && !bench::Exists(t.source) ? "" : "mv did not move the file";
}

// A tmpfs directory for the source area: /dev/shm when it is one, else one
// mounted under the scratch directory; empty when the machine has none.
std::string TmpfsRoot() {
  static const std::string root = [] {
    struct statfs fs;
    if (statfs("/dev/shm", &fs) == 0 && fs.f_type == kTmpfsMagic && access("/dev/shm", W_OK) == 0) {
      char tmpl[] = "/dev/shm/zub-bench-XXXXXX";
      if (mkdtemp(tmpl) != nullptr) return std::string(tmpl);
    }
    const std::string mounted = bench::FreshDir("TMPFS");
    if (mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=256m") == 0) return mounted;
    return std::string();
  }();
  return root;
}

void RemoveTmpfsRoot(const std::string& root) {
  bench::RemoveTree(root + "/BIGA");
  if (root.rfind("/dev/shm/", 0) == 0) {
    rmdir(root.c_str());
  } else {
    umount(root.c_str());
  }
}

// Within one file system: the move and mv, in turns.
void BM_MoveBigFile(benchmark::State& state) {
  const BigTree t = MakeTree("");
  bench::RunInTurns(state,
                    {{"zub", [&t](double& s) { return ZubMove(t, "C:\\BIGA\\", s); }},
                     {"mv", [&t](double& s) { return MoveWithMv(t, false, s); }}},
                    bench::kLeastPairs);
  bench::RemoveTree(t.a);
  unlink(t.target.c_str());
}

// From a tmpfs to the disk: the move, mv with an fsync and mv, in turns.
void BM_MoveBigFileAcross(benchmark::State& state) {
  const std::string root = TmpfsRoot();
  if (root.empty()) {
    for (auto _ : state) {
    }
    state.SkipWithError("skipped: no tmpfs on this machine (none at /dev/shm, none could be mounted)");
    return;
  }
  const BigTree t = MakeTree(root);
  setenv("ZUB_DRIVE_D", root.c_str(), 1);
  bench::RunInTurns(state,
                    {{"zub", [&t](double& s) { return ZubMove(t, "D:\\BIGA\\", s); }},
                     {"mv_fsync", [&t](double& s) { return MoveWithMv(t, true, s); }},
                     {"mv", [&t](double& s) { return MoveWithMv(t, false, s); }}},
                    bench::kLeastPairs);
  unsetenv("ZUB_DRIVE_D");
  unlink(t.target.c_str());
  RemoveTmpfsRoot(root);
}

}  // namespace

BENCHMARK(BM_MoveBigFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveBigFileAcross)->Iterations(1)->Unit(benchmark::kMillisecond);
