// Moving a 200 MB file between two areas as the commit does (the area
// chooser answered, the copy in 2048-byte blocks, the date, the delete and
// the line in the other list), against cp --preserve=timestamps of the same
// file. Two more rows show where the difference lies: cp followed by an
// fsync of the copy, and a plain loop of 2048-byte reads and writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "bench/bench_tree.h"
#include "bench/in_turns.h"
#include "console/keyboard.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "platform/dos/program_exit.h"
#include "platform/pc/pc.h"

extern char** environ;

namespace {

constexpr long kBigBytes = 200L * 1024 * 1024;
const std::time_t kBigTime = 820000000;

struct BigTree {
  std::string a, b, source, target;
};

// C:\BIGA\BIG.ZIP, 200 MB; C:\BIGB\ the other area, with a short list.
const BigTree& Tree() {
  static const BigTree t = [] {
    BigTree made{bench::FreshDir("BIGA"), bench::FreshDir("BIGB"), "", ""};
    made.source = made.a + "/BIG.ZIP";
    made.target = made.b + "/BIG.ZIP";
    std::string block(1 << 20, '\0');
    bench::Lcg lcg{7};
    for (char& c : block) c = static_cast<char>(lcg.Next() >> 24);
    const int fd = open(made.source.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (long done = 0; done < kBigBytes; done += static_cast<long>(block.size())) {
      block[0] = static_cast<char>(done >> 20);  // no two megabytes alike
      if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) break;
    }
    close(fd);
    bench::SetMtime(made.source, kBigTime);
    bench::WriteBytes(made.a + "/files.bbs", bench::ListLine("BIG.ZIP", "A big file") + "\r\n");
    bench::WriteBytes(made.b + "/files.bbs", bench::ListLine("OTHER.ZIP", "Another file") + "\r\n");
    bench::SyncAll();
    return made;
  }();
  return t;
}

// Puts the file back where each measurement starts and writes everything out.
void Restore(const BigTree& t) {
  if (!bench::Exists(t.source)) rename(t.target.c_str(), t.source.c_str());
  unlink(t.target.c_str());
  bench::WriteBytes(t.b + "/files.bbs", bench::ListLine("OTHER.ZIP", "Another file") + "\r\n");
  bench::SyncAll();
}

bool SameSize(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const off_t size = lseek(fd, 0, SEEK_END);
  close(fd);
  return size == kBigBytes;
}

std::string ZubMove(double& seconds) {
  const BigTree& t = Tree();
  Restore(t);
  bench::MapDriveC();
  bench::InMemoryMachine();
  bench::AddArea("Area A", "C:\\BIGA\\", "C:\\BIGA\\");
  bench::AddArea("Area B", "C:\\BIGB\\", "C:\\BIGB\\");
  CurrentFileDir = "C:\\BIGA\\";
  CurrentListDir = "C:\\BIGA\\";
  FileEntry e{};
  e.Name = "BIG.ZIP";
  e.Description = "A big file";
  e.Move = 1;
  AppendEntry(e);
  LoadEntry(1);
  pc::QueueScan(scan::kDown);
  pc::QueueKey(key::kEnter);
  MoveFailed = false;
  const double start = bench::Now();
  try {
    MoveToArea(1, "C:\\BIGA\\BIG.ZIP");
  } catch (const ProgramExit& ex) {
    return "the move ended the program with code " + std::to_string(ex.code);
  } catch (const pc::InputExhausted&) {
    return "the move asked more than the script answers";
  }
  seconds = bench::Now() - start;
  return !MoveFailed && !bench::Exists(t.source) && SameSize(t.target) ? "" : "the file did not move";
}

bool Run(const char* const* argv) {
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
    return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CopyWithCp(bool thenFsync, double& seconds) {
  const BigTree& t = Tree();
  const char* argv[] = {"cp", "--preserve=timestamps", t.source.c_str(), t.target.c_str(), nullptr};
  Restore(t);
  const double start = bench::Now();
  const bool ran = Run(argv);
  if (thenFsync) {
    const int fd = open(t.target.c_str(), O_RDONLY | O_CLOEXEC);
    fsync(fd);
    close(fd);
  }
  seconds = bench::Now() - start;
  return ran && SameSize(t.target) ? "" : "cp did not copy the file";
}

// The copy loop alone, in blocks of the given size, without the rest.
std::string CopyLoop(size_t blockSize, double& seconds) {
  const BigTree& t = Tree();
  static char buffer[1 << 17];
  Restore(t);
  const double start = bench::Now();
  const int in = open(t.source.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = open(t.target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ssize_t n = 0;
  while ((n = read(in, buffer, blockSize)) > 0)
    if (write(out, buffer, static_cast<size_t>(n)) != n) break;
  close(in);
  close(out);
  seconds = bench::Now() - start;
  return SameSize(t.target) ? "" : "the loop did not copy the file";
}

// The move and the copies, in turns.
void BM_MoveBigFile(benchmark::State& state) {
  bench::RunInTurns(state,
                    {{"zub", ZubMove},
                     {"cp", [](double& s) { return CopyWithCp(false, s); }},
                     {"cp_fsync", [](double& s) { return CopyWithCp(true, s); }},
                     {"loop2048", [](double& s) { return CopyLoop(2048, s); }},
                     {"loop128k", [](double& s) { return CopyLoop(1 << 17, s); }}},
                    3);
  Restore(Tree());
}

}  // namespace

BENCHMARK(BM_MoveBigFile)->Iterations(1)->Unit(benchmark::kMillisecond);
