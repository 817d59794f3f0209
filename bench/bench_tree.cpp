// The benchmarks' ground: the scratch directory, file helpers made of plain system calls,
// FILES.RA records, and the in-memory machine with the board and list zub's start-up leaves.
#include "bench/bench_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/settings.h"
#include "console/console_init.h"
#include "console/keyboard.h"
#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/load_list.h"
#include "editor/filelist/own_list.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/commit_screen.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"
#include "platform/pc/pc.h"

namespace bench {

namespace {

struct Scratch {
  std::string path;
  bool owned = false;
  ~Scratch() {
    if (owned && !path.empty()) RemoveTree(path);
  }
};

Scratch& TheScratch() {
  static Scratch s = [] {
    Scratch made;
    if (const char* given = std::getenv("ZUB_BENCH_SCRATCH"); given != nullptr && *given != '\0') {
      made.path = std::string(given) + "/run-" + std::to_string(getpid());
      MakeDirs(made.path);
    } else {
      char tmpl[] = "/tmp/zub-bench-XXXXXX";
      if (mkdtemp(tmpl) == nullptr) throw std::runtime_error("cannot make a scratch directory");
      made.path = tmpl;
    }
    made.owned = true;
    return made;
  }();
  return s;
}

}  // namespace

const std::string& ScratchRoot() { return TheScratch().path; }

std::string FreshDir(const std::string& name) {
  const std::string dir = ScratchRoot() + "/" + name;
  RemoveTree(dir);
  MakeDirs(dir);
  return dir;
}

void MakeDirs(const std::string& path) { std::filesystem::create_directories(path); }

void RemoveTree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      close(fd);
      throw std::runtime_error("cannot write " + path);
    }
    done += static_cast<size_t>(n);
  }
  close(fd);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ReplaceDurably(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".bench-tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  fsync(fd);
  close(fd);
  return rename(temp.c_str(), path.c_str()) == 0 && whole;
}

void SyncPath(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  fsync(fd);
  close(fd);
}

void SetMtime(const std::string& path, std::time_t t) {
  struct timespec times[2] = {{t, 0}, {t, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

int CountFiles(const std::string& dir) {
  int n = 0;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return -1;
  while (const dirent* e = readdir(d))
    if (e->d_type == DT_REG) ++n;
  closedir(d);
  return n;
}

void SyncAll() { sync(); }

double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string& ZubProgram() {
  static std::string path = [] {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("zub") : (self.parent_path().parent_path() / "zub").string();
  }();
  return path;
}

void MapDriveC() { setenv("ZUB_DRIVE_C", ScratchRoot().c_str(), 1); }

void InMemoryMachine() {
  static const dos::SystemTime kClock{1996, 5, 17, 10, 20, 30};
  dos::SetNameRule(dos::NameRule::Dos);
  dos::PinClock(&kClock);
  pc::SetBackend(nullptr);
  pc::Reset(pc::MachineConfig{});
  ConsoleToolkitInit(TheConsole());
  Board& board = TheBoard();
  Board fresh;
  std::swap(board, fresh);  // not `= Board{}`: GCC 12 in Release takes the temporary as uninitialized
  SetBuiltInSettings(board.ZubSettings);
  board.BannerText = "  ZUB File Editor";
  board.StartStamp = DateTime{1996, 5, 17, 10, 20, 30};
  board.StartStampPacked = PackTime(board.StartStamp);
  TheList() = AreaList{};
}

Console& TheConsole() {
  static Console console;
  return console;
}

Board& TheBoard() {
  static Board board;
  return board;
}

AreaList& TheList() {
  static AreaList list;
  return list;
}

CommitReport CommitOpenArea() {
  ScreenCommitUi ui(TheConsole(), TheBoard());
  return CommitChanges(TheList(), TheBoard(), ui);
}

std::string OpenAreaAsVisited(const char* dosDir) {
  AreaList& list = TheList();
  list.FileDir = dosDir;
  list.ListDir = dosDir;
  dos::File f;
  if (dos::TextOpenRead(f, std::string(dosDir) + "files.bbs") != dos::kOk) return "files.bbs does not open";
  try {
    LoadList(list, f, TheBoard().StartStamp);
    NoteLoadedList(list);
  } catch (const ProgramExit& e) {
    return "the load ended the program with code " + std::to_string(e.code);
  }
  return "";
}

void AddArea(const char* name, const char* fileDir, const char* listDir) {
  AreaTableRecord& table = TheBoard().AreaTable;
  AreaSlot& s = table.Add();
  s.Name = name;
  s.FileDir = fileDir;
  s.ListDir = listDir;
}

std::string ListLine(const std::string& name, const std::string& description) {
  std::string line = name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
  line.resize(std::max(line.size() + 2, size_t{14}), ' ');
  return line + description;
}

std::string Cp866(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80 || i + 1 == utf8.size()) {
      out += utf8[i];
      continue;
    }
    const auto next = static_cast<unsigned char>(utf8[++i]);
    const unsigned c = ((b & 0x1Fu) << 6) | (next & 0x3Fu);  // U+0410 to U+044F
    out += static_cast<char>(c < 0x440 ? 0x80 + (c - 0x410) : 0xE0 + (c - 0x440));
  }
  return out;
}

int ReadDirectory(const std::string& dir, EntryStat how) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return -1;
  int seen = 0;
  while (const dirent* e = readdir(d)) {
    struct stat st;
    if (how == EntryStat::None ||
        (how == EntryStat::ByPath && stat((dir + "/" + e->d_name).c_str(), &st) == 0) ||
        (how == EntryStat::FromDirectory && fstatat(dirfd(d), e->d_name, &st, 0) == 0))
      ++seen;
  }
  closedir(d);
  return seen;
}

int64_t ReadWhole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  static char buf[65536];
  int64_t bytes = 0;
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes += n;
  close(fd);
  return bytes;
}

}  // namespace bench
