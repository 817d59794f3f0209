// The area's own list replaced: prepared before any question (whether it
// can be replaced is learned by doing it), done under the list's lock from
// its bytes at that moment, keeping every line another program appended
// and a backup copy of any other version, whole or not at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/lists/lists.h"
#include "tests/platform/lists/list_fixture.h"

namespace {

using list_test::Appender;
using list_test::AsUser;
using list_test::FileFlags;
using list_test::kNobody;
using list_test::RawLines;
using list_test::TempsIn;
using Lines = std::vector<std::string>;

constexpr const char* kList = "C:\\AREA\\files.bbs";

class ListReplaceTest : public list_test::ListTest {
 protected:
  // Prepares and replaces in one go; the report into *out.
  static uint16_t Replace(const std::string& loaded, const std::string& content,
                          lists::ListWriteReport* out = nullptr) {
    lists::ListReplace r;
    const uint16_t prepared = lists::PrepareListReplace(r, kList);
    if (prepared != dos::kOk) return prepared;
    lists::ListWriteReport report;
    const uint16_t status = lists::ReplaceList(r, loaded, content, report);
    if (out != nullptr) *out = report;
    return status;
  }
  ino_t Inode(const std::string& path) const {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
  }
};

// How the list on disk stands against the one loaded decides what is
// written: nothing, the content with what was appended since after it, or
// the content with a backup copy of the other version.
TEST_F(ListReplaceTest, WhatTheListHoldsNowDecidesWhatIsWritten) {
  struct Case {
    const char* what;
    std::string loaded, onDisk, content, after, kept;
  };
  const Case cases[] = {
      {"as loaded", "A\r\nB\r\n", "A\r\nB\r\n", "A edited\r\nB\r\n", "A edited\r\nB\r\n", ""},
      {"lines appended since", "A\r\nB\r\n", "A\r\nB\r\nNEW\r\n", "A edited\r\n", "A edited\r\nNEW\r\n", ""},
      {"appended after a tail", "A\r\n\x1atail", "A\r\n\x1atailNEW\r\n", "A2\r\n\x1atail",
       "A2\r\n\x1atailNEW\r\n", ""},
      {"changed otherwise", "A\r\nB\r\n", "A\r\nX\r\n", "A edited\r\nB\r\n", "A edited\r\nB\r\n",
       "A\r\nX\r\n"},
      {"emptied by another", "A\r\n", "", "A edited\r\n", "A edited\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& n : Entries(C("AREA"))) unlink(C("AREA/" + n).c_str());
    WriteFile(List(), c.onDisk);
    chmod(List().c_str(), 0604);
    lists::ListWriteReport report;
    ASSERT_EQ(Replace(c.loaded, c.content, &report), dos::kOk);
    EXPECT_EQ(ReadFile(List()), c.after);
    EXPECT_EQ(ModeOf(List()), 0604u);
    EXPECT_TRUE(report.written);
    EXPECT_EQ(report.keptName, c.kept.empty() ? "" : "FILES.BBS~1");
    EXPECT_EQ(c.kept.empty() ? "" : ReadFile(C("AREA/FILES.BBS~1")), c.kept);
    EXPECT_EQ(TempsIn(C("AREA")), Lines{});
  }
}

TEST_F(ListReplaceTest, AListThatWouldComeOutAsItIsStaysUnwritten) {
  WriteFile(List(), "A\r\nNEW\r\n");
  const ino_t before = Inode(List());
  lists::ListWriteReport report;
  ASSERT_EQ(Replace("A\r\n", "A\r\n", &report), dos::kOk);
  EXPECT_FALSE(report.written);
  EXPECT_EQ(Inode(List()), before);
  EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"});
}

// An area without a list gets one only when the save writes lines.
TEST_F(ListReplaceTest, AMissingListIsMadeOnlyWhenTheSaveWritesOne) {
  lists::ListWriteReport report;
  ASSERT_EQ(Replace("", "", &report), dos::kOk);
  EXPECT_FALSE(report.written);
  EXPECT_EQ(Entries(C("AREA")), Lines{});
  ASSERT_EQ(Replace("", "NEW\r\n", &report), dos::kOk);
  EXPECT_TRUE(report.created);
  EXPECT_EQ(ReadFile(C("AREA/files.bbs")), "NEW\r\n");
}

// Another version whose backup copy cannot be written stops the save: the
// list stays as the other program left it.
TEST_F(ListReplaceTest, AnOtherVersionWithoutItsBackupCopyIsNeverReplaced) {
  WriteFile(List(), "THEIRS\r\n");
  for (int n = 1; n < 1000; ++n) WriteFile(List() + "~" + std::to_string(n), "old");
  lists::ListWriteReport report;
  EXPECT_EQ(Replace("MINE\r\n", "MINE EDITED\r\n", &report), dos::kOtherVersionNotKept);
  EXPECT_EQ(report.keptStatus, dos::kNoFreeName);
  EXPECT_EQ(ReadFile(List()), "THEIRS\r\n");
  unlink((List() + "~7").c_str());
  // A disk full from the backup copy on.
  lists::ListReplace r;
  ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
  dos::SetFaults({.noSpaceFromChange = 1});
  EXPECT_EQ(lists::ReplaceList(r, "MINE\r\n", "MINE EDITED\r\n", report), dos::kOtherVersionNotKept);
  dos::SetFaults({});
  EXPECT_EQ(report.keptStatus, dos::kDiskFull);
  EXPECT_EQ(ReadFile(List()), "THEIRS\r\n");
  EXPECT_FALSE(PathExists(List() + "~7"));
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
  EXPECT_EQ(Replace("MINE\r\n", "MINE EDITED\r\n", &report), dos::kOk);
  EXPECT_EQ(report.keptName, "FILES.BBS~7");
  EXPECT_EQ(ReadFile(List() + "~7"), "THEIRS\r\n");
}

// A full disk from any change of the save on: kDiskFull, the old list
// whole and no backup copy; or the new list.
TEST_F(ListReplaceTest, AFullDiskAtAnyChangeLeavesTheOldListWhole) {
  int change = 1;
  for (; change < 50; ++change) {
    WriteFile(List(), "A\r\nB\r\nNEW\r\n");
    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
    dos::SetFaults({.noSpaceFromChange = change});
    lists::ListWriteReport report;
    const uint16_t status = lists::ReplaceList(r, "A\r\nB\r\n", "A edited\r\n", report);
    dos::SetFaults({});
    if (status == dos::kOk) break;
    EXPECT_EQ(status, dos::kDiskFull) << "at change " << change;
    EXPECT_EQ(ReadFile(List()), "A\r\nB\r\nNEW\r\n") << "at change " << change;
    EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"}) << "at change " << change;
  }
  EXPECT_LT(change, 50);
  EXPECT_EQ(ReadFile(List()), "A edited\r\nNEW\r\n");
}

// Room for the new list is taken when the replace is prepared: a disk
// without it says so before any question.
TEST_F(ListReplaceTest, ADiskWithoutRoomForTheListSaysSoWhenPrepared) {
  WriteFile(List(), "A\r\n");
  const int code = InLimitedChild(1000, [] {
    lists::ListReplace r;
    return lists::PrepareListReplace(r, kList, 5000);
  });
  EXPECT_EQ(code, dos::kDiskFull);
  EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"});
  // With the room taken, the write itself cannot run out of it.
  lists::ListReplace r;
  ASSERT_EQ(lists::PrepareListReplace(r, kList, 5000), dos::kOk);
  ASSERT_EQ(TempsIn(C("AREA")).size(), 1u);
  lists::ListWriteReport report;
  ASSERT_EQ(lists::ReplaceList(r, "A\r\n", std::string(4000, 'n') + "\r\n", report), dos::kOk);
  EXPECT_EQ(ReadFile(List()), std::string(4000, 'n') + "\r\n");
}

// The room taken at the prepare leaves the new list its own size: a little
// room may stay taken past its end, a large surplus is given back.
TEST_F(ListReplaceTest, TheNewListHasItsOwnSizeAndGivesBackALargeSurplusOfRoom) {
  struct Case {
    const char* what;
    int64_t reserve;
    size_t bytes;
  };
  const Case cases[] = {
      {"a little less than the room", 40000, 36000},
      {"far less than the room", 2000000, 3000},
      {"more than the room", 1000, 9000},
      {"no room taken", 0, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(List(), "A\r\n");
    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList, c.reserve), dos::kOk);
    const std::string content = std::string(c.bytes - 2, 'n') + "\r\n";
    lists::ListWriteReport report;
    ASSERT_EQ(lists::ReplaceList(r, "A\r\n", content, report), dos::kOk);
    EXPECT_EQ(ReadFile(List()), content);
    struct stat st {};
    ASSERT_EQ(stat(List().c_str(), &st), 0);
    EXPECT_EQ(static_cast<size_t>(st.st_size), c.bytes);
    EXPECT_LE(static_cast<uint64_t>(st.st_blocks) * 512, c.bytes + 64 * 1024 + 4096);
  }
}

// The prepare opens the list for writing and makes the temporary: a list
// it cannot replace is known before anything is asked, and nothing stays.
TEST_F(ListReplaceTest, APrepareLearnsWhatCannotBeReplacedByTryingIt) {
  WriteFile(C("AREA/RO.BBS"), "A\r\n");
  chmod(C("AREA/RO.BBS").c_str(), 0444);
  MakeDirs(C("AREA/DIR.BBS"));
  ASSERT_EQ(mkfifo(C("AREA/FIFO.BBS").c_str(), 0666), 0);
  struct Case {
    const char* path;
    uint16_t status;
  };
  const Case cases[] = {
      {"C:\\AREA\\RO.BBS", dos::kAccessDenied},
      {"C:\\AREA\\DIR.BBS", dos::kNotRegularFile},
      {"C:\\AREA\\FIFO.BBS", dos::kNotRegularFile},
      {"C:\\NODIR\\FILES.BBS", dos::kPathNotFound},
      {"C:\\AREA\\NEW.BBS", dos::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    lists::ListReplace r;
    EXPECT_EQ(lists::PrepareListReplace(r, c.path), c.status);
    EXPECT_EQ(TempsIn(C("AREA")).size(), c.status == dos::kOk ? 1u : 0u);
  }
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});  // the destructor cancelled
}

TEST_F(ListReplaceTest, AnAppendOnlyOrImmutableListCannotBeReplaced) {
  WriteFile(List(), "A\r\n");
  WriteFile(C("AREA/FIXED.BBS"), "A\r\n");
  const FileFlags appendOnly(List(), FS_APPEND_FL);
  if (!appendOnly.Set()) GTEST_SKIP() << appendOnly.Why();
  const FileFlags immutable(C("AREA/FIXED.BBS"), FS_IMMUTABLE_FL);
  ASSERT_TRUE(immutable.Set());
  lists::ListReplace r;
  EXPECT_EQ(lists::PrepareListReplace(r, kList), dos::kAccessDenied);
  EXPECT_EQ(lists::PrepareListReplace(r, "C:\\AREA\\FIXED.BBS"), dos::kAccessDenied);
  // The files the text and record services make anew are refused alike.
  dos::File f;
  EXPECT_EQ(dos::TextCreate(f, kList), dos::kAccessDenied);
  EXPECT_EQ(dos::RecordCreate(f, "C:\\AREA\\FIXED.BBS", 1), dos::kAccessDenied);
  EXPECT_EQ(dos::ReplaceStatus(kList), dos::kAccessDenied);
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
}

// Another user's list in a sticky directory cannot be replaced by this one:
// the prepare says what the kernel's rename would do.
TEST_F(ListReplaceTest, TheStickyRuleIsKnownBeforeTheRename) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  chmod(tmp_.path().c_str(), 0755);
  chmod(C("").c_str(), 0755);
  struct Case {
    const char* what;
    uid_t list, dir;
    bool replaced;
  };
  const Case cases[] = {
      {"another's list, another's directory", 0, 0, false},
      {"its own list", kNobody, 0, true},
      {"its own directory", 0, kNobody, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(C("STICKY"));
    MakeDirs(C("STICKY"));
    WriteFile(C("STICKY/FILES.BBS"), "A\r\n");
    ASSERT_EQ(chown(C("STICKY").c_str(), c.dir, c.dir), 0);
    ASSERT_EQ(chmod(C("STICKY").c_str(), 01777), 0);
    ASSERT_EQ(chown(C("STICKY/FILES.BBS").c_str(), c.list, c.list), 0);
    ASSERT_EQ(chmod(C("STICKY/FILES.BBS").c_str(), 0666), 0);
    const int prepared = AsUser(kNobody, [] {
      lists::ListReplace r;
      return lists::PrepareListReplace(r, "C:\\STICKY\\FILES.BBS");
    });
    EXPECT_EQ(prepared, c.replaced ? dos::kOk : dos::kAccessDenied);
    const std::string list = C("STICKY/FILES.BBS");
    const std::string other = C("STICKY/NEW.BBS");
    const int renamed = AsUser(kNobody, [&] {
      WriteFile(other, "B\r\n");
      return rename(other.c_str(), list.c_str()) == 0 ? 0 : 1;
    });
    EXPECT_EQ(renamed == 0, c.replaced) << "the kernel's own rename";
  }
}

TEST_F(ListReplaceTest, TheTemporaryGoesWithACancelAndWithAKilledProgram) {
  WriteFile(List(), "A\r\n");
  {
    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
    ASSERT_EQ(TempsIn(C("AREA")).size(), 1u);
    // In use: no clean-up takes it.
    dos::RemoveStaleTemporaries("C:\\AREA");
    EXPECT_EQ(TempsIn(C("AREA")).size(), 1u);
    lists::CancelListReplace(r);
    EXPECT_EQ(TempsIn(C("AREA")), Lines{});
    lists::ListWriteReport report;
    EXPECT_EQ(lists::ReplaceList(r, "A\r\n", "B\r\n", report), dos::kFileNotOpen);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    static lists::ListReplace r;
    lists::PrepareListReplace(r, kList);
    _exit(9);  // killed between the prepare and the write
  }
  waitpid(pid, nullptr, 0);
  ASSERT_EQ(TempsIn(C("AREA")).size(), 1u);
  dos::RemoveStaleTemporaries("C:\\AREA");
  EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"});
  EXPECT_EQ(ReadFile(List()), "A\r\n");
}

// Killed at any change of the save: the old list or the new one, whole,
// and the next clean-up leaves no temporary.
TEST_F(ListReplaceTest, AKillAtAnyChangeLeavesOneWholeList) {
  int change = 1;
  for (; change < 50; ++change) {
    WriteFile(List(), "A\r\nB\r\nNEW\r\n");
    const pid_t pid = fork();
    if (pid == 0) {
      lists::ListReplace r;
      if (lists::PrepareListReplace(r, kList) != dos::kOk) _exit(1);
      dos::SetFaults({.exitAtChange = change});
      lists::ListWriteReport report;
      _exit(lists::ReplaceList(r, "A\r\nB\r\n", "A edited\r\n", report));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string now = ReadFile(List());
    EXPECT_TRUE(now == "A\r\nB\r\nNEW\r\n" || now == "A edited\r\nNEW\r\n") << "killed at change " << change;
    dos::RemoveStaleTemporaries("C:\\AREA");
    EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"}) << "killed at change " << change;
    if (WEXITSTATUS(status) == dos::kOk) break;
    ASSERT_EQ(WEXITSTATUS(status), dos::kCrashExitCode);
  }
  EXPECT_LT(change, 50);
}

// Another program changes the list between the read under the lock and the
// rename: it puts another file in its place, or writes into it in place,
// keeping its size. The list is read again and the content built again
// from its bytes (the save knows of a write into it without reading it a
// second time when nobody wrote).
TEST_F(ListReplaceTest, AListChangedDuringTheSaveIsBuiltAgainFromItsNewBytes) {
  struct Case {
    const char* what;
    std::string before;
    void (*change)(const std::string& list);
    Lines seen;
    std::string after;
  };
  const Case cases[] = {
      {"replaced by another file",
       "A\r\n",
       [](const std::string& list) {
         WriteFile(list + ".NEW", "THEIRS\r\n");
         rename((list + ".NEW").c_str(), list.c_str());
       },
       {"A\r\n", "THEIRS\r\n"},
       "MINE\r\nTHEIRS\r\n"},
      {"written into in place",
       "A\r\nB\r\n",
       [](const std::string& list) {
         const int fd = open(list.c_str(), O_WRONLY | O_CLOEXEC);
         if (fd < 0 || pwrite(fd, "X", 1, 0) != 1) std::abort();
         close(fd);
       },
       {"A\r\nB\r\n", "X\r\nB\r\n"},
       "MINE\r\nX\r\nB\r\n"},
  };
  static std::string list;
  static void (*change)(const std::string&) = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(List(), c.before);
    list = List();
    change = c.change;
    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
    Lines seen;
    lists::ListWriteReport report;
    // At the first change of the save: the new list's first write.
    dos::SetFaults({.beforeChange = [](int n) {
      if (n == 1) change(list);
    }});
    ASSERT_EQ(lists::ReplaceList(
                  r,
                  [&](std::string_view now) {
                    seen.emplace_back(now);
                    return lists::ListBuild{"MINE\r\n" + std::string(now), false};
                  },
                  report),
              dos::kOk);
    dos::SetFaults({});
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(ReadFile(List()), c.after);
    EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"});
  }
}

// Another program puts a new file of these bytes in the list's place.
void RenameOver(const std::string& list, const std::string& bytes) {
  WriteFile(list + ".NEW", bytes);
  if (rename((list + ".NEW").c_str(), list.c_str()) != 0) std::abort();
}

// A list read at the load and changed before the save is told from its
// bytes at the save, whatever kind of change it was: lines another
// program appended follow the content, any other change gets its backup
// copy, even one that leaves the size and the date as they were.
TEST_F(ListReplaceTest, AListChangedSinceItWasReadIsToldFromItsBytes) {
  struct Case {
    const char* what;
    void (*change)(const std::string& list);
    std::string after, kept;
  };
  const Case cases[] = {
      {"left alone", [](const std::string&) {}, "MINE\r\n", ""},
      {"appended to",
       [](const std::string& list) {
         const int fd = open(list.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
         if (fd < 0 || write(fd, "NEW\r\n", 5) != 5) std::abort();
         close(fd);
       },
       "MINE\r\nNEW\r\n", ""},
      {"replaced by another file that holds it and a line more",
       [](const std::string& list) { RenameOver(list, "A\r\nB\r\nNEW\r\n"); }, "MINE\r\nNEW\r\n", ""},
      {"written into in place, its size and date put back",
       [](const std::string& list) {
         struct stat st {};
         const int fd = open(list.c_str(), O_WRONLY | O_CLOEXEC);
         if (fd < 0 || fstat(fd, &st) != 0 || pwrite(fd, "X", 1, 0) != 1) std::abort();
         const timespec times[2] = {st.st_atim, st.st_mtim};
         if (futimens(fd, times) != 0) std::abort();
         close(fd);
       },
       "MINE\r\n", "X\r\nB\r\n"},
      {"replaced by another file", [](const std::string& list) { RenameOver(list, "THEIRS\r\n"); },
       "MINE\r\n", "THEIRS\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& n : Entries(C("AREA"))) unlink(C("AREA/" + n).c_str());
    WriteFile(List(), "A\r\nB\r\n");
    const std::string read = ReadFile(List());
    c.change(List());
    lists::ListWriteReport report;
    ASSERT_EQ(Replace(read, "MINE\r\n", &report), dos::kOk);
    EXPECT_EQ(ReadFile(List()), c.after);
    EXPECT_EQ(report.keptName, c.kept.empty() ? "" : "FILES.BBS~1");
    EXPECT_EQ(c.kept.empty() ? "" : ReadFile(C("AREA/FILES.BBS~1")), c.kept);
  }
}

// A big list is compared with the one loaded a piece at a time: a byte
// changed in place in any piece, the size kept, is another version.
TEST_F(ListReplaceTest, ABigListChangedInPlaceInAnyPieceIsToldFromItsBytes) {
  std::string loaded;
  for (int i = 0; loaded.size() < 300 * 1024; ++i) loaded += "FILE" + std::to_string(i) + ".ZIP  A file\r\n";
  struct Case {
    const char* what;
    size_t at;  // the byte changed, or npos
  };
  const Case cases[] = {
      {"left alone", std::string::npos},
      {"changed in its first piece", 0},
      {"changed in a piece between", 100 * 1024},
      {"changed in its last line", loaded.size() - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& n : Entries(C("AREA"))) unlink(C("AREA/" + n).c_str());
    std::string onDisk = loaded;
    if (c.at != std::string::npos) onDisk[c.at] = '#';
    WriteFile(List(), onDisk);
    lists::ListWriteReport report;
    ASSERT_EQ(Replace(loaded, "MINE\r\n", &report), dos::kOk);
    EXPECT_EQ(ReadFile(List()), "MINE\r\n");
    const std::string kept = c.at == std::string::npos ? "" : onDisk;
    EXPECT_EQ(report.keptName, kept.empty() ? "" : "FILES.BBS~1");
    EXPECT_EQ(kept.empty() ? "" : ReadFile(C("AREA/FILES.BBS~1")), kept);
  }
}

TEST_F(ListReplaceTest, AListLinkIsReplacedBehindIt) {
  MakeDirs(C("SHARED"));
  WriteFile(C("SHARED/LIST.BBS"), "A\r\n");
  ASSERT_EQ(symlink("../SHARED/LIST.BBS", List().c_str()), 0);
  lists::ListWriteReport report;
  ASSERT_EQ(Replace("A\r\n", "B\r\n", &report), dos::kOk);
  EXPECT_TRUE(std::filesystem::is_symlink(List()));
  EXPECT_EQ(ReadFile(C("SHARED/LIST.BBS")), "B\r\n");
  EXPECT_EQ(Entries(C("SHARED")), Lines{"LIST.BBS"});
}

// An uploader appends every millisecond during save after save: each of
// its lines is in the list once and whole.
TEST_F(ListReplaceTest, NoLineAnotherProgramAppendsDuringTheSavesIsLostOrTorn) {
  WriteFile(List(), "A\r\n");
  Appender uploader(List());
  Lines saves;
  for (int i = 0; i < 40; ++i) {
    const std::string loaded = ReadFile(List());
    saves.push_back("SAVE-" + std::to_string(i));
    lists::ListWriteReport report;
    ASSERT_EQ(Replace(loaded, saves.back() + "\r\n" + loaded, &report), dos::kOk);
    ASSERT_EQ(report.keptName, "");
  }
  ASSERT_GT(uploader.Stop(), 10);
  const Lines lines = RawLines(ReadFile(List()));
  uploader.ExpectEachLineOnce(lines);
  Lines ours(lines.begin(), lines.begin() + static_cast<long>(saves.size()));
  std::reverse(ours.begin(), ours.end());
  EXPECT_EQ(ours, saves);
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
}

// Two zubs and an uploader on one list with a Ctrl-Z: one saves again and
// again while the other moves lines in: each line of the three is there
// once.
TEST_F(ListReplaceTest, TwoZubsAndAnUploaderOnOneListLoseNothing) {
  WriteFile(List(),
            "A\r\n\x1a"
            "tail\r\n");
  Appender uploader(List());
  const pid_t mover = fork();
  if (mover == 0) {
    for (int i = 0; i < 40; ++i) {
      lists::ListWriteReport report;
      const uint16_t s = lists::AppendListLines(kList, {"MOVED-" + std::to_string(i)}, report);
      if (s != dos::kOk) _exit(s);
    }
    _exit(0);
  }
  for (int i = 0; i < 40; ++i) {
    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
    lists::ListWriteReport report;
    const std::string save = "SAVE-" + std::to_string(i) + "\r\n";
    ASSERT_EQ(lists::ReplaceList(
                  r,
                  [&](std::string_view now) {
                    return lists::ListBuild{save + std::string(now), false};
                  },
                  report),
              dos::kOk);
  }
  int status = 0;
  waitpid(mover, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_GT(uploader.Stop(), 10);
  const std::string text = ReadFile(List());
  const Lines lines = RawLines(text);
  uploader.ExpectEachLineOnce(lines);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MOVED-" + std::to_string(i)), 1) << i;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SAVE-" + std::to_string(i)), 1) << i;
  }
  EXPECT_LT(text.rfind("MOVED-"), text.find('\x1a'));
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
}

// After the rename the old file may still be opened (here through a second
// name) by another program, in the very instant this one looks whether
// anyone has it open: the look must not end this program.
TEST_F(ListReplaceTest, AnotherProgramOpeningTheOldFileMeanwhileEndsNothing) {
  WriteFile(List(), "A\r\n");
  const std::string second = C("AREA/SECOND.LNK");
  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  const pid_t opener = fork();
  if (opener == 0) {
    close(stop[1]);
    for (;;) {
      const int fd = open(second.c_str(), O_RDONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      pollfd p{stop[0], POLLIN, 0};
      if (poll(&p, 1, 0) != 0) _exit(0);
    }
  }
  close(stop[0]);
  for (int i = 0; i < 60; ++i) {
    unlink(second.c_str());
    ASSERT_EQ(link(List().c_str(), second.c_str()), 0);
    const std::string loaded = ReadFile(List());
    lists::ListWriteReport report;
    ASSERT_EQ(Replace(loaded, "SAVE-" + std::to_string(i) + "\r\n" + loaded, &report), dos::kOk);
  }
  close(stop[1]);
  waitpid(opener, nullptr, 0);
  EXPECT_EQ(RawLines(ReadFile(List())).size(), 61u);
}

}  // namespace
