#pragma once
// The commit's tests: two areas on drive C:, entries built directly, and
// helpers to look at the lists and files the commit left.
#include <string>

#include "editor/filelist/commit.h"
#include "editor/filelist/own_list.h"
#include "platform/dos/fault_seams.h"
#include "tests/editor/filelist/bbs_tree.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace commit_test {

using bbs::Lines;

const std::string kSaving =
    "                      S A V I N G   A L L   C H A N G E S !                     ";
const std::string kUndoing =
    "         E R R O R   W I T H   C O P Y   -   U N D O I N G   M O V E !          ";

const DateTime kOldDate{1993, 4, 5, 6, 7, 8};

struct Flags {
  uint8_t keep = 1, missing = 0, move = 0, stamp = 0;
};

class CommitTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    AddArea("Utilities", "C:\\FILES\\UTIL\\", "C:\\FILES\\UTIL\\");
    AddArea("Games", "C:\\FILES\\GAMES\\", "C:\\LISTS\\GAMES\\");
    MakeDirs(Host("FILES/UTIL"));
    MakeDirs(Host("FILES/GAMES"));
    MakeDirs(Host("LISTS/GAMES"));
    Enter(1);
    ForgetLoadedList(list_);
    report_ = CommitReport{};
  }
  void TearDown() override {
    dos::SetFaults({});
    bbs::Tree::TearDown();
  }
  void Add(const std::string& name, const std::string& desc, Flags f = {}) {
    FileEntry e{};
    e.Name = name;
    e.Description = desc;
    e.Date = bbs::ClockStamp();
    e.Keep = f.keep;
    e.Missing = f.missing;
    e.Move = f.move;
    e.Stamp = f.stamp;
    list_.Append(e);
  }
  // A file of the current area present on disk with an old date.
  void PutUtil(const std::string& name, const std::string& bytes = "content") {
    Put("FILES/UTIL/" + name, bytes, kOldDate);
  }
  int Commit() {
    return bbs::RunToEnd([&] { CommitNow(); });
  }
  // What a visit's load notes of the area's directories: zub's own
  // temporaries there, which the commit clears.
  void NoteTemporariesAsTheLoadDoes() {
    list_.Loaded.FileDirTemporaries = dos::OwnTemporaryNames(list_.FileDir);
    if (list_.ListDir != list_.FileDir)
      list_.Loaded.ListDirTemporaries = dos::OwnTemporaryNames(list_.ListDir);
  }
  // A list file as written, whatever the letter case of its name.
  std::string List(const std::string& dir) const {
    for (const char* n : {"FILES.BBS", "files.bbs"})
      if (PathExists(Host(dir + "/" + n))) return ReadFile(Host(dir + "/" + n));
    return "<none>";
  }
  bool Exists(const std::string& rel) const { return PathExists(Host(rel)); }
  void PickSecondArea() {
    pc::QueueScan(scan::kDown);
    pc::QueueKey(keycode::kEnter);
  }
};

inline std::string Padded(const std::string& s) { return s + std::string(47 - s.size(), ' '); }

}  // namespace commit_test
