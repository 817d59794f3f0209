#pragma once
// The model's tests: a CommitUi of no screen, which answers each question
// from its script and writes down every call, in order; and a board of two
// areas, Utilities and Games, in a temporary directory, Utilities open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/filelist/board.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/commit_ui.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/load_list.h"
#include "platform/dos/dos.h"
#include "tests/support/temp_dir.h"

class ScriptedUi : public CommitUi {
 public:
  std::map<std::string, int16_t> moveTo;  // by file name; none: no area
  std::map<std::string, bool> purge;      // by file name; none: N
  std::string callOffAt;                  // the file whose question calls the save off
  std::vector<std::string> calls;

  void Saving() override { calls.push_back("saving"); }
  int16_t ChooseMoveTarget(const FileEntry& e, std::string_view /*sourcePath*/) override {
    calls.push_back("move? " + Name(e));
    if (Name(e) == callOffAt) return kCallOff;
    const auto it = moveTo.find(Name(e));
    return it == moveTo.end() ? 0 : it->second;
  }
  PurgeAnswer AskPurge(const FileEntry& e) override {
    calls.push_back("purge? " + Name(e));
    if (Name(e) == callOffAt) return PurgeAnswer::CallOff;
    const auto it = purge.find(Name(e));
    return it != purge.end() && it->second ? PurgeAnswer::Delete : PurgeAnswer::Leave;
  }
  void Stamping(const FileEntry& e) override { calls.push_back("stamping " + Name(e)); }
  void MoveRefused(const FileEntry& e) override { calls.push_back("refused " + Name(e)); }
  void MovesUndone() override { calls.push_back("undone"); }
  // A wait for a busy list: written down once per wait; Esc once it has
  // lasted stopWaitAfterMs (never when negative).
  int64_t stopWaitAfterMs = -1;
  bool WaitingForList(const BusyList& b) override {
    const std::string call = "waiting for " + std::string(b.ListName) + " by " + std::string(b.Program);
    if (calls.empty() || calls.back() != call) calls.push_back(call);
    return stopWaitAfterMs < 0 || b.WaitedMs < stopWaitAfterMs;
  }

 private:
  static std::string Name(const FileEntry& e) { return std::string(e.Name.View()); }
};

class ScriptedCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDirs(dir_ / "UTIL");
    MakeDirs(dir_ / "GAMES");
    AddArea("Utilities", "UTIL");
    AddArea("Games", "GAMES");
    list_.FileDir = board_.AreaTable.Slot[1].FileDir;
    list_.ListDir = board_.AreaTable.Slot[1].ListDir;
    board_.StartStamp = DateTime{1996, 5, 17, 10, 20, 30};
    board_.StartStampPacked = PackTime(board_.StartStamp);
  }
  void AddArea(const char* name, const char* sub) {
    AreaSlot& s = board_.AreaTable.Add();
    s.Name = name;
    s.FileDir = dir_ / sub + "/";
    s.ListDir = s.FileDir;
  }
  // A file of the open area, on disk, and its entry.
  void Add(const char* name, const char* description, bool keep = true, bool move = false,
           bool stamp = false) {
    WriteFile(dir_ / "UTIL" + "/" + name, name);
    FileEntry e;
    e.Name = name;
    e.Description = description;
    e.Keep = keep;
    e.Move = move;
    e.Stamp = stamp;
    list_.Append(e);
  }
  // Loads the open area's list as a visit does, and notes it as loaded.
  void Load() {
    dos::File f;
    ASSERT_EQ(dos::TextOpenRead(f, std::string(list_.ListDir.View()) + "files.bbs"), dos::kOk);
    LoadList(list_, f, board_.StartStamp);
    NoteLoadedList(list_);
  }
  static long Mtime(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_mtime) : -1;
  }

  TempDir dir_;
  Board board_;
  AreaList list_;
};
