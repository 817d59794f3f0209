#pragma once
// A BBS tree for one test: drive C: mapped to a temporary directory, the
// in-memory machine with the console toolkit up, a pinned clock, the board
// with its areas and the open area's list. Shared by the shell and file-list tests (header only).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings.h"
#include "console/console_init.h"
#include "console/keyboard.h"
#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/board.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/commit_screen.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"
#include "platform/pc/pc.h"
#include "tests/support/files_ra.h"
#include "tests/support/keys.h"
#include "tests/support/temp_dir.h"

namespace bbs {

// The pinned start of every run: 1996-05-17 10:20:30.
constexpr dos::SystemTime kClock{1996, 5, 17, 10, 20, 30};
inline DateTime ClockStamp() { return DateTime{1996, 5, 17, 10, 20, 30}; }

// A local date and time as a file's modification time.
inline void SetFileDate(const std::string& path, const DateTime& d) {
  std::tm tm{};
  tm.tm_year = d.Year - 1900;
  tm.tm_mon = d.Month - 1;
  tm.tm_mday = d.Day;
  tm.tm_hour = d.Hour;
  tm.tm_min = d.Min;
  tm.tm_sec = d.Sec;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  struct timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

inline DateTime FileDate(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return DateTime{};
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  return DateTime{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
                  static_cast<uint16_t>(tm.tm_mday),        static_cast<uint16_t>(tm.tm_hour),
                  static_cast<uint16_t>(tm.tm_min),         static_cast<uint16_t>(tm.tm_sec)};
}

// Lines as a list file holds them: each ended by CR LF.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

using ::AreaRecord;
using ::FilesRa;

// How a run ended: its exit code, or kStillWaiting when the key script ran
// out first.
constexpr int kStillWaiting = -1;
template <typename F>
int RunToEnd(F&& f) {
  try {
    f();
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const pc::InputExhausted&) {
    return kStillWaiting;
  }
  return -2;  // returned normally
}

class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = std::filesystem::current_path();
    MakeDirs(Host("CWD"));
    std::filesystem::current_path(Host("CWD"));
    setenv("ZUB_DRIVE_C", dir_.path().c_str(), 1);
    dos::PinClock(&kClock);
    pc::Reset(pc::MachineConfig{});
    ConsoleToolkitInit(console_);
    SetBuiltInSettings(board_.ZubSettings);
    board_.BannerText = "  ZUB File Editor";
    board_.StartStamp = ClockStamp();
    board_.StartStampPacked = PackTime(board_.StartStamp);
  }
  void TearDown() override {
    std::filesystem::current_path(oldCwd_);
    unsetenv("ZUB_DRIVE_C");
    dos::PinClock(nullptr);
  }

  // The Linux path under drive C: of a relative path ("FILES/UTIL/A.ZIP").
  std::string Host(const std::string& rel) const { return dir_ / rel; }
  // Writes a file (making its directory), optionally with a date.
  void Put(const std::string& rel, const std::string& bytes) {
    MakeDirs(std::filesystem::path(Host(rel)).parent_path().string());
    WriteFile(Host(rel), bytes);
  }
  void Put(const std::string& rel, const std::string& bytes, const DateTime& date) {
    Put(rel, bytes);
    SetFileDate(Host(rel), date);
  }
  void AddArea(const std::string& name, const std::string& fileDir, const std::string& listDir) {
    AreaSlot& s = board_.AreaTable.Add();
    s.Name = name;
    s.FileDir = fileDir;
    s.ListDir = listDir;
  }
  // Makes area `slot` the current one, as the chooser does.
  void Enter(int slot) {
    list_.FileDir = board_.AreaTable.Slot[slot].FileDir;
    list_.ListDir = board_.AreaTable.Slot[slot].ListDir;
  }
  // Commits the open list through the screen, as F1 does; the report is
  // kept.
  void CommitNow() {
    ScreenCommitUi ui(console_, board_);
    report_ = CommitChanges(list_, board_, ui);
  }
  // The area chooser's notice after the last commit.
  Text<80> ChooserNotice() const { return ChooserNoticeOf(report_); }

 private:
  TempDir dir_;
  std::filesystem::path oldCwd_;

 protected:
  Console console_;
  Board board_;
  AreaList list_;
  CommitReport report_;
};

// One area, its files in C:\FILES\AREA\ and its list in C:\LISTS\AREA\,
// entered as the chooser enters it.
class OneArea : public Tree {
 protected:
  void SetUp() override {
    Tree::SetUp();
    MakeDirs(Host("FILES/AREA"));
    AddArea("Area", "C:\\FILES\\AREA\\", "C:\\LISTS\\AREA\\");
    Enter(1);
  }
  std::string ListFile() const { return ReadFile(Host("LISTS/AREA/FILES.BBS")); }
};

}  // namespace bbs
