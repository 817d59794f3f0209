#pragma once
// A board in a temporary directory for the model's tests: Linux paths, no
// drive letters, no screen. The current directory is a subdirectory of its
// own (FILES.RA is looked for there first) for as long as the test runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/filelist/board.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/load_list.h"
#include "platform/lists/lists.h"
#include "tests/support/temp_dir.h"

namespace model {

class ModelTree : public ::testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = std::filesystem::current_path();
    MakeDirs(dir_ / "CWD");
    std::filesystem::current_path(dir_ / "CWD");
    board_.StartStamp = DateTime{1996, 5, 17, 10, 20, 30};
    board_.StartStampPacked = PackTime(board_.StartStamp);
  }
  void TearDown() override { std::filesystem::current_path(oldCwd_); }

  // The Linux path of a relative one.
  std::string Host(const std::string& rel) const { return dir_ / rel; }
  // The directory as an area names it: ending in a separator.
  std::string Dir(const std::string& rel) const { return dir_ / rel + "/"; }
  void Put(const std::string& rel, const std::string& bytes) {
    MakeDirs(std::filesystem::path(Host(rel)).parent_path().string());
    WriteFile(Host(rel), bytes);
  }
  // An area whose files are in `files` and whose list is in `lists`.
  int AddArea(const std::string& name, const std::string& files, const std::string& lists) {
    MakeDirs(Host(files));
    MakeDirs(Host(lists));
    AreaSlot& s = board_.AreaTable.Add();
    s.Name = name;
    s.FileDir = Dir(files);
    s.ListDir = Dir(lists);
    return board_.AreaTable.Count;
  }
  // Loads area `slot` as the batch mode does: a list that does not exist
  // reads as empty.
  LoadStatus Load(int slot, AreaList& list) {
    list = AreaList{};
    list.FileDir = board_.AreaTable.Slot[slot].FileDir;
    list.ListDir = board_.AreaTable.Slot[slot].ListDir;
    dos::File listFile;
    bool absent = false;
    EXPECT_EQ(lists::TextOpenList(listFile, ListPathOf(list.ListDir), absent), dos::kOk);
    return LoadList(list, listFile, board_.StartStamp);
  }

  TempDir dir_;
  Board board_;

 private:
  std::filesystem::path oldCwd_;
};

}  // namespace model
