// Moving a file between directories, copying one whole across file systems,
// and the services a commit leans on: directory sync, stale temporaries,
// appended lines cut back on failure, entry dates, locks.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>

#include <filesystem>

#include "platform/dos/fault_seams.h"
#include "platform/lists/lists.h"
#include "tests/platform/dos/dos_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr time_t kOldTime = 800000000;  // 1995

struct stat StatOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

void SetTime(const std::string& path, time_t t) {
  const timespec times[2] = {{t, 0}, {t, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The status another program gets when it asks for the lock of the list.
int LockInAnotherProgram(const char* path) {
  const pid_t pid = fork();
  if (pid == 0) {
    dos::File f;
    _exit(lists::LockListDirectory(f, path));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WEXITSTATUS(status);
}

class MoveTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    MakeDirs(C("A"));
    MakeDirs(C("B"));
    WriteFile(C("A/TOOL.ZIP"), "tool bytes");
    chmod(C("A/TOOL.ZIP").c_str(), 0640);
    SetTime(C("A/TOOL.ZIP"), kOldTime);
  }
};

TEST_F(MoveTest, AMoveWithinOneFileSystemRenamesTheFileItself) {
  const struct stat before = StatOf(C("A/TOOL.ZIP"));
  ASSERT_EQ(dos::MoveFile("C:\\A\\TOOL.ZIP", "C:\\B\\TOOL.ZIP"), dos::kOk);
  const struct stat after = StatOf(C("B/TOOL.ZIP"));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtime, kOldTime);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_FALSE(PathExists(C("A/TOOL.ZIP")));
}

TEST_F(MoveTest, AMoveNeverReplacesAndNeverTakesWhatCannotBeDeleted) {
  WriteFile(C("B/TAKEN.ZIP"), "there");
  WriteFile(C("A/TAKEN.ZIP"), "here");
  WriteFile(C("B/case.zip"), "there");
  WriteFile(C("A/CASE.ZIP"), "here");
  WriteFile(C("A/RO.ZIP"), "ro");
  chmod(C("A/RO.ZIP").c_str(), 0444);
  MakeDirs(C("A/SUB"));
  struct Case {
    const char* from;
    const char* to;
    uint16_t move, copy;
  };
  // The copy of a move across file systems comes after the move's own
  // refusals, so it may read a read-only file.
  const Case cases[] = {
      {"C:\\A\\TAKEN.ZIP", "C:\\B\\TAKEN.ZIP", dos::kFileExists, dos::kFileExists},
      {"C:\\A\\CASE.ZIP", "C:\\B\\CASE.ZIP", dos::kFileExists, dos::kFileExists},
      {"C:\\A\\SUB", "C:\\B\\SUB", dos::kAccessDenied, dos::kAccessDenied},
      {"C:\\A\\NONE.ZIP", "C:\\B\\NONE.ZIP", dos::kFileNotFound, dos::kFileNotFound},
      {"C:\\A\\TOOL.ZIP", "C:\\NODIR\\TOOL.ZIP", dos::kPathNotFound, dos::kPathNotFound},
      {"C:\\A\\TOOL.ZIP", "C:\\B\\long name.zip", dos::kPathNotFound, dos::kPathNotFound},
      {"C:\\A\\RO.ZIP", "C:\\B\\RO.ZIP", dos::kAccessDenied, dos::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(dos::MoveFile(c.from, c.to), c.move);
    EXPECT_EQ(dos::CopyFileWhole(c.from, c.to), c.copy);
  }
  EXPECT_EQ(ReadFile(C("B/TAKEN.ZIP")), "there");
  EXPECT_EQ(ReadFile(C("B/case.zip")), "there");
  EXPECT_EQ(ReadFile(C("A/TAKEN.ZIP")), "here");
  EXPECT_EQ(ReadFile(C("A/CASE.ZIP")), "here");
  EXPECT_EQ(ReadFile(C("A/RO.ZIP")), "ro");
}

TEST_F(MoveTest, TheSeamMakesTheRenameReportTwoFileSystems) {
  dos::SetFaults({.renameCrossesDevices = true});
  EXPECT_EQ(dos::MoveFile("C:\\A\\TOOL.ZIP", "C:\\B\\TOOL.ZIP"), dos::kNotSameDevice);
  EXPECT_EQ(ReadFile(C("A/TOOL.ZIP")), "tool bytes");
  EXPECT_EQ(Entries(C("B")), std::vector<std::string>{});
}

TEST_F(MoveTest, ACopyTakesTheBytesDateAndModeAndLeavesTheSource) {
  std::string big(3 * 128 * 1024 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + i / 977);
  WriteFile(C("A/BIG.BIN"), big);
  chmod(C("A/BIG.BIN").c_str(), 0604);
  SetTime(C("A/BIG.BIN"), kOldTime);
  ASSERT_EQ(dos::CopyFileWhole("C:\\A\\BIG.BIN", "C:\\B\\BIG.BIN"), dos::kOk);
  EXPECT_EQ(ReadFile(C("B/BIG.BIN")), big);
  EXPECT_EQ(StatOf(C("B/BIG.BIN")).st_mtime, kOldTime);
  EXPECT_EQ(StatOf(C("B/BIG.BIN")).st_mode & 07777, 0604u);
  EXPECT_EQ(ReadFile(C("A/BIG.BIN")), big);
  EXPECT_EQ(Entries(C("B")), std::vector<std::string>{"BIG.BIN"});
}

TEST_F(MoveTest, AFailedCopyLeavesNothingAtTheTarget) {
  WriteFile(C("A/BIG.BIN"), std::string(50000, 'b'));
  const int code =
      InLimitedChild(20000, [] { return dos::CopyFileWhole("C:\\A\\BIG.BIN", "C:\\B\\BIG.BIN"); });
  EXPECT_EQ(code, dos::kDiskWriteError);
  EXPECT_EQ(Entries(C("B")), std::vector<std::string>{});
  EXPECT_EQ(ReadFile(C("A/BIG.BIN")), std::string(50000, 'b'));
}

TEST_F(MoveTest, ALinkMovesAsTheLinkAndIsNeverCopied) {
  MakeDirs(tmp_ / "outside");
  WriteFile(tmp_ / "outside/SECRET", "secret");
  ASSERT_EQ(symlink((tmp_ / "outside/SECRET").c_str(), C("A/LINK.ZIP").c_str()), 0);
  EXPECT_TRUE(dos::IsLink("C:\\A\\link.zip"));
  EXPECT_FALSE(dos::IsLink("C:\\A\\TOOL.ZIP"));
  EXPECT_EQ(dos::CopyFileWhole("C:\\A\\LINK.ZIP", "C:\\B\\LINK.ZIP"), dos::kAccessDenied);
  EXPECT_EQ(Entries(C("B")), std::vector<std::string>{});
  ASSERT_EQ(dos::MoveFile("C:\\A\\LINK.ZIP", "C:\\B\\LINK.ZIP"), dos::kOk);
  EXPECT_TRUE(S_ISLNK(StatOf(C("B/LINK.ZIP")).st_mode));
  EXPECT_EQ(ReadFile(tmp_ / "outside/SECRET"), "secret");
  EXPECT_EQ(Entries(tmp_ / "outside"), std::vector<std::string>{"SECRET"});
}

// A link whose target is relative names another file, or none, from another
// directory: moved, it still names its file. One that does from there too,
// and one with an absolute target, are renamed as they are; any other is
// made anew with a relative target for its new directory, its own date kept.
TEST_F(MoveTest, AMovedLinkWithARelativeTargetStillNamesItsFile) {
  MakeDirs(C("SHARED"));
  MakeDirs(C("A/SUB"));
  WriteFile(C("SHARED/REAL.ZIP"), "real");
  WriteFile(C("A/HERE.ZIP"), "here");
  WriteFile(C("A/SUB/IN.ZIP"), "in");
  WriteFile(C("B/HERE.ZIP"), "another file of the same name");
  ASSERT_EQ(symlink("HERE.ZIP", C("A/CHAIN.ZIP").c_str()), 0);
  struct Case {
    const char* what;
    std::string target, moved, bytes;
  };
  const Case cases[] = {
      {"beside it: would name B's own file", "HERE.ZIP", "../A/HERE.ZIP", "here"},
      {"beside it: would name nothing", "TOOL.ZIP", "../A/TOOL.ZIP", "tool bytes"},
      {"below it", "SUB/IN.ZIP", "../A/SUB/IN.ZIP", "in"},
      {"a link to a link: the file at its end", "CHAIN.ZIP", "../A/HERE.ZIP", "here"},
      {"through the parent: the same file from B", "../SHARED/REAL.ZIP", "../SHARED/REAL.ZIP", "real"},
      {"absolute", C("SHARED/REAL.ZIP"), C("SHARED/REAL.ZIP"), "real"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(symlink(c.target.c_str(), C("A/LINK.ZIP").c_str()), 0);
    const timespec old[2] = {{kOldTime, 0}, {kOldTime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, C("A/LINK.ZIP").c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_EQ(dos::MoveFile("C:\\A\\LINK.ZIP", "C:\\B\\LINK.ZIP"), dos::kOk);
    EXPECT_FALSE(PathExists(C("A/LINK.ZIP")) || std::filesystem::is_symlink(C("A/LINK.ZIP")));
    ASSERT_TRUE(std::filesystem::is_symlink(C("B/LINK.ZIP")));
    EXPECT_EQ(std::filesystem::read_symlink(C("B/LINK.ZIP")).string(), c.moved);
    EXPECT_EQ(ReadFile(C("B/LINK.ZIP")), c.bytes);
    EXPECT_EQ(StatOf(C("B/LINK.ZIP")).st_mtime, kOldTime);
    unlink(C("B/LINK.ZIP").c_str());
  }
}

// A name that appears in the destination after the check is never replaced
// by the link made anew: the old link stays.
TEST_F(MoveTest, ALinkMadeAnewNeverReplacesANameThatAppeared) {
  ASSERT_EQ(symlink("TOOL.ZIP", C("A/LINK.ZIP").c_str()), 0);
  static std::string appearing;
  appearing = C("B/LINK.ZIP");
  dos::SetFaults({.beforeChange = [](int n) {
    if (n == 1) WriteFile(appearing, "theirs");
  }});
  EXPECT_EQ(dos::MoveFile("C:\\A\\LINK.ZIP", "C:\\B\\LINK.ZIP"), dos::kFileExists);
  dos::SetFaults({});
  EXPECT_EQ(ReadFile(C("B/LINK.ZIP")), "theirs");
  EXPECT_EQ(std::filesystem::read_symlink(C("A/LINK.ZIP")).string(), "TOOL.ZIP");
}

// Two directories on different file systems, when this machine has a
// second one (a tmpfs at /dev/shm) beside the temporary directory's.
TEST_F(MoveTest, AcrossRealFileSystemsTheMoveReportsItAndTheCopyWorks) {
  struct stat shm;
  if (stat("/dev/shm", &shm) != 0 || shm.st_dev == StatOf(C("A")).st_dev || access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second file system to copy to";
  char tmpl[] = "/dev/shm/zubtest-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string other = tmpl;
  setenv("ZUB_DRIVE_D", other.c_str(), 1);
  EXPECT_EQ(dos::MoveFile("C:\\A\\TOOL.ZIP", "D:\\TOOL.ZIP"), dos::kNotSameDevice);
  EXPECT_EQ(dos::CopyFileWhole("C:\\A\\TOOL.ZIP", "D:\\TOOL.ZIP"), dos::kOk);
  EXPECT_EQ(ReadFile(other + "/TOOL.ZIP"), "tool bytes");
  EXPECT_EQ(StatOf(other + "/TOOL.ZIP").st_mtime, kOldTime);
  EXPECT_EQ(StatOf(other + "/TOOL.ZIP").st_mode & 07777, 0640u);
  unsetenv("ZUB_DRIVE_D");
  unlink((other + "/TOOL.ZIP").c_str());
  rmdir(other.c_str());
}

TEST_F(MoveTest, TheCrashSeamEndsTheProcessAtTheChangeAsked) {
  int status = 0;
  const pid_t pid = fork();
  if (pid == 0) {
    dos::SetFaults({.renameCrossesDevices = true, .exitAtChange = 3});
    dos::CopyFileWhole("C:\\A\\TOOL.ZIP", "C:\\B\\TOOL.ZIP");
    _exit(0);
  }
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), dos::kCrashExitCode);
  // Killed while copying: only a temporary of zub's own naming is left, and
  // the next look at the directory clears it.
  const std::vector<std::string> left = Entries(C("B"));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind(".zub-", 0), 0u);
  dos::RemoveStaleTemporaries("C:\\B\\");
  EXPECT_EQ(Entries(C("B")), std::vector<std::string>{});
}

// A temporary is locked while it is written: one whose lock can be taken
// is stale, whatever program has its number now (after a reboot, another).
// One a running zub or zubcfg named stays: a zub that did not lock may be
// writing it.
TEST_F(MoveTest, ATemporaryIsStaleWhenItsLockCanBeTaken) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);  // a number no program has now
  const std::string dead = ".zub-" + std::to_string(child) + "-1.tmp";
  const std::string mine = ".zub-" + std::to_string(getpid()) + "-7.tmp";
  const std::string other = ".zub-1-1.tmp";  // a number another program has
  for (const std::string& n : {dead, mine, other, std::string(".zub-x.tmp"), std::string("KEEP.ZIP")})
    WriteFile(C("B/" + n), "x");
  MakeDirs(C("B/.zub-2-2.tmp"));
  // Another program holding the lock of one, and named zub: the number of
  // an old zub's temporary.
  int hold[2];
  int ready[2];
  ASSERT_EQ(pipe(hold), 0);
  ASSERT_EQ(pipe(ready), 0);
  const std::string locked = C("B/.zub-3-3.tmp");
  WriteFile(locked, "x");
  const pid_t holder = fork();
  if (holder == 0) {
    close(hold[1]);
    const int fd = open(locked.c_str(), O_RDONLY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    prctl(PR_SET_NAME, "zub");
    char c = 'r';
    if (write(ready[1], &c, 1) != 1 || read(hold[0], &c, 1) < 0) _exit(2);
    _exit(0);
  }
  close(hold[0]);
  close(ready[1]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  const std::string oldZub = ".zub-" + std::to_string(holder) + "-4.tmp";
  WriteFile(C("B/" + oldZub), "x");
  // This program's own, open while it is written.
  dos::File open;
  ASSERT_EQ(dos::TextCreate(open, "C:\\B\\NEW.TXT"), dos::kOk);
  dos::RemoveStaleTemporaries("C:\\b");
  std::vector<std::string> expected{".zub-2-2.tmp", ".zub-3-3.tmp", oldZub, ".zub-x.tmp", "KEEP.ZIP"};
  for (const std::string& n : Entries(C("B")))
    if (n.find("-" + std::to_string(getpid()) + "-") != std::string::npos && n != mine) expected.push_back(n);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(C("B")), expected);
  EXPECT_EQ(dos::Close(open), dos::kOk);
  close(hold[1]);
  waitpid(holder, nullptr, 0);
  // Let go: the lock can be taken now, and the old zub's number is free.
  dos::RemoveStaleTemporaries("C:\\b");
  EXPECT_EQ(Entries(C("B")), (std::vector<std::string>{".zub-2-2.tmp", ".zub-x.tmp", "KEEP.ZIP", "NEW.TXT"}));
}

TEST_F(MoveTest, DirectorySync) {
  EXPECT_EQ(dos::SyncDirectory("C:\\A\\"), dos::kOk);
  EXPECT_EQ(dos::SyncDirectory("C:\\a"), dos::kOk);
  EXPECT_EQ(dos::SyncDirectory("C:\\NODIR\\"), dos::kPathNotFound);
  EXPECT_EQ(dos::SyncDirectory("C:\\A\\TOOL.ZIP"), dos::kPathNotFound);
}

// Appended in place, or written anew before a Ctrl-Z tail: a flush that
// cannot be written whole leaves the list as it was before it.
TEST_F(MoveTest, AFailedFlushOfAppendedLinesLeavesNoPartOfThem) {
  for (const std::string tail : {"",
                                 "\x1A"
                                 "old junk"}) {
    SCOPED_TRACE(tail.empty() ? "appended in place" : "before a Ctrl-Z");
    WriteFile(C("A/FILES.BBS"), std::string(900, 'o') + "\r\n" + tail);
    const int code = InLimitedChild(1000, [] {
      dos::File f;
      if (dos::TextOpenAppend(f, "C:\\A\\FILES.BBS") != dos::kOk) return 1;
      if (dos::TextWriteLine(f, "SMALL.ZIP     fits") != dos::kOk || dos::TextFlush(f) != dos::kOk) return 2;
      if (dos::TextWriteLine(f, std::string(200, 'x')) != dos::kOk) return 3;
      if (dos::TextFlush(f) != dos::kDiskWriteError) return 4;
      if (dos::TextWriteLine(f, "NEXT.ZIP      fits") != dos::kOk || dos::TextFlush(f) != dos::kOk) return 5;
      return dos::Close(f) == dos::kOk ? 0 : 6;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(C("A/FILES.BBS")),
              std::string(900, 'o') + "\r\nSMALL.ZIP     fits\r\nNEXT.ZIP      fits\r\n" + tail);
    EXPECT_EQ(Entries(C("A")), (std::vector<std::string>{"FILES.BBS", "TOOL.ZIP"}));
  }
}

TEST_F(MoveTest, TheEntryTimeOfALinkIsTheLinksOwn) {
  MakeDirs(tmp_ / "outside");
  WriteFile(tmp_ / "outside/REAL", "real");
  SetTime(tmp_ / "outside/REAL", kOldTime);
  ASSERT_EQ(symlink((tmp_ / "outside/REAL").c_str(), C("A/LINK.ZIP").c_str()), 0);
  const uint32_t packed = (16u << 25) | (5u << 21) | (17u << 16) | (10u << 11);  // 1996-05-17 10:00
  ASSERT_EQ(dos::SetEntryTime("C:\\A\\LINK.ZIP", packed), dos::kOk);
  EXPECT_EQ(StatOf(tmp_ / "outside/REAL").st_mtime, kOldTime);
  EXPECT_NE(StatOf(C("A/LINK.ZIP")).st_mtime, kOldTime);
  ASSERT_EQ(dos::SetEntryTime("C:\\A\\TOOL.ZIP", packed), dos::kOk);
  struct stat st;
  ASSERT_EQ(stat(C("A/TOOL.ZIP").c_str(), &st), 0);
  tm local{};
  localtime_r(&st.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 1996);
  EXPECT_EQ(local.tm_hour, 10);
  EXPECT_EQ(dos::SetEntryTime("C:\\A\\NONE.ZIP", packed), dos::kFileNotFound);
}

// A path in other letters than on disk dates the file the lookup finds; of
// two names differing in case only, the one in the path's exact letters.
TEST_F(MoveTest, TheEntryTimeGoesToTheFileALookupOfAnyCaseFinds) {
  MakeDirs(C("A/Sub"));
  WriteFile(C("A/Sub/lower.zip"), "lower");
  WriteFile(C("A/Sub/TWIN.ZIP"), "upper");
  WriteFile(C("A/Sub/twin.zip"), "lower");
  for (const char* name : {"A/Sub/lower.zip", "A/Sub/TWIN.ZIP", "A/Sub/twin.zip"}) SetTime(C(name), kOldTime);
  const uint32_t packed = (16u << 25) | (5u << 21) | (17u << 16) | (10u << 11);  // 1996-05-17 10:00
  ASSERT_EQ(dos::SetEntryTime("C:\\a\\SUB\\LOWER.ZIP", packed), dos::kOk);
  ASSERT_EQ(dos::SetEntryTime("C:\\A\\Sub\\twin.zip", packed), dos::kOk);
  EXPECT_NE(StatOf(C("A/Sub/lower.zip")).st_mtime, kOldTime);
  EXPECT_NE(StatOf(C("A/Sub/twin.zip")).st_mtime, kOldTime);
  EXPECT_EQ(StatOf(C("A/Sub/TWIN.ZIP")).st_mtime, kOldTime);
  EXPECT_EQ(dos::SetEntryTime("C:\\A\\NOSUCH\\TOOL.ZIP", packed), dos::kPathNotFound);
}

TEST_F(MoveTest, AnotherVersionIsKeptBesideUnderANameNoSearchSees) {
  WriteFile(C("A/FILES.BBS"), "list");
  std::string name;
  ASSERT_EQ(lists::WriteBackupCopy("C:\\A\\files.bbs", "first", name), dos::kOk);
  EXPECT_EQ(name, "FILES.BBS~1");
  ASSERT_EQ(lists::WriteBackupCopy("C:\\A\\FILES.BBS", "second", name), dos::kOk);
  EXPECT_EQ(name, "FILES.BBS~2");
  EXPECT_EQ(ReadFile(C("A/FILES.BBS~1")), "first");
  EXPECT_EQ(ReadFile(C("A/FILES.BBS~2")), "second");
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\A\\*.*", dos::kAnyFile, rec), dos::kOk);
  EXPECT_STREQ(rec.name, "FILES.BBS");
  ASSERT_EQ(dos::FindNext(rec), dos::kOk);
  EXPECT_STREQ(rec.name, "TOOL.ZIP");
  EXPECT_EQ(dos::FindNext(rec), dos::kNoMoreFiles);
  EXPECT_TRUE(dos::SameFile("C:\\A\\files.bbs", "c:\\a\\FILES.BBS"));
  EXPECT_FALSE(dos::SameFile("C:\\A\\FILES.BBS", "C:\\A\\TOOL.ZIP"));
  std::string bytes;
  ASSERT_TRUE(dos::ReadAllBytes("C:\\A\\FILES.BBS", bytes));
  EXPECT_EQ(bytes, "list");
  EXPECT_FALSE(dos::ReadAllBytes("C:\\A\\NONE", bytes));
}

// A file is compared with the bytes a piece at a time: a byte changed in
// any piece, a byte more or less, tells it from them.
TEST_F(MoveTest, AFileHoldsJustTheBytesItIsComparedWith) {
  std::string bytes;
  for (int i = 0; bytes.size() < 200 * 1024; ++i) bytes += "FILE" + std::to_string(i) + ".ZIP  A file\r\n";
  struct Case {
    const char* what;
    std::string onDisk;
    bool holds;
  };
  const auto changedAt = [&bytes](size_t at) {
    std::string b = bytes;
    b[at] = '#';
    return b;
  };
  const Case cases[] = {
      {"the same", bytes, true},
      {"a byte changed in its first piece", changedAt(10), false},
      {"a byte changed in its last piece", changedAt(bytes.size() - 1), false},
      {"a byte more", bytes + "x", false},
      {"a byte less", bytes.substr(1), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("A/FILES.BBS"), c.onDisk);
    EXPECT_EQ(dos::FileHolds("C:\\A\\files.bbs", bytes), c.holds);
  }
  EXPECT_TRUE(dos::FileHolds("C:\\A\\FILES.BBS", ""));
  EXPECT_FALSE(dos::FileHolds("C:\\A\\NONE", ""));
}

TEST_F(MoveTest, ALockIsHeldUntilItsHolderCloses) {
  dos::File first;
  dos::File second;
  ASSERT_EQ(lists::LockListDirectory(first, "C:\\A\\files.bbs"), dos::kOk);
  EXPECT_EQ(lists::LockListDirectory(second, "c:\\a\\FILES.BBS"), dos::kLockViolation);
  EXPECT_EQ(dos::Close(second), dos::kFileNotOpen);  // nothing stays open
  // Another program is refused as well; another directory is free.
  EXPECT_EQ(LockInAnotherProgram("C:\\A\\files.bbs"), dos::kLockViolation);
  EXPECT_EQ(LockInAnotherProgram("C:\\B\\files.bbs"), dos::kOk);
  ASSERT_EQ(dos::Close(first), dos::kOk);
  EXPECT_EQ(lists::LockListDirectory(second, "C:\\A\\files.bbs"), dos::kOk);
  EXPECT_EQ(dos::Close(second), dos::kOk);
  EXPECT_NE(lists::LockListDirectory(second, "C:\\NONE\\files.bbs"), dos::kOk);
}

// Lists that are links to one shared list are one list for the lock: it
// hangs on the directory of the file they name.
TEST_F(MoveTest, TheLockOfAListHangsWhereTheListReallyLies) {
  MakeDirs(C("SHARED"));
  WriteFile(C("SHARED/LIST.BBS"), "ONE.ZIP       One\r\n");
  ASSERT_EQ(symlink("../SHARED/LIST.BBS", C("A/FILES.BBS").c_str()), 0);
  ASSERT_EQ(symlink("../SHARED/LIST.BBS", C("B/FILES.BBS").c_str()), 0);
  dos::File first;
  dos::File second;
  ASSERT_EQ(lists::LockListDirectory(first, "C:\\A\\files.bbs"), dos::kOk);
  EXPECT_EQ(lists::LockListDirectory(second, "C:\\B\\files.bbs"), dos::kLockViolation);
  EXPECT_EQ(lists::LockListDirectory(second, "C:\\SHARED\\LIST.BBS"), dos::kLockViolation);
  // A plain list: the lock of its own directory.
  WriteFile(C("B/OWN.BBS"), "");
  ASSERT_EQ(dos::Close(first), dos::kOk);
  ASSERT_EQ(lists::LockListDirectory(first, "C:\\A\\TOOL.ZIP"), dos::kOk);
  EXPECT_EQ(lists::LockListDirectory(second, "C:\\A\\TOOL.ZIP"), dos::kLockViolation);
  EXPECT_EQ(lists::LockListDirectory(second, "C:\\B\\OWN.BBS"), dos::kOk);
  EXPECT_EQ(dos::Close(second), dos::kOk);
  EXPECT_EQ(dos::Close(first), dos::kOk);
}

// Puts a line into the list, in this program or in another, as a move does.
void AppendLine(const char* list, bool inAnotherProgram) {
  const auto append = [list] {
    dos::File f;
    return dos::TextOpenAppend(f, list) == dos::kOk &&
           dos::TextWriteLine(f, "MOVED.ZIP     moved") == dos::kOk && dos::Close(f) == dos::kOk;
  };
  if (!inAnotherProgram) {
    ASSERT_TRUE(append());
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) _exit(append() ? 0 : 1);
  int status = 1;
  waitpid(pid, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

// A list replaced by a new file while its directory is locked, by the
// holder's own save or by another program's move into a list with a Ctrl-Z,
// leaves the lock where it was: no other program gets in until the holder
// lets go.
TEST_F(MoveTest, ALockOutlastsEveryRewriteOfTheListInItsDirectory) {
  const struct {
    const char* name;
    bool byMove;
    bool inAnotherProgram;
    const char* after;
  } cases[] = {
      {"the holder's save", false, false, "new list\r\n"},
      {"another program's move", true, true, "list\r\nMOVED.ZIP     moved\r\n\x1a"},
      {"the holder's own move", true, false, "list\r\nMOVED.ZIP     moved\r\n\x1a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(C("A/FILES.BBS"), "list\r\n\x1a");
    const ino_t before = StatOf(C("A/FILES.BBS")).st_ino;
    dos::File lock;
    ASSERT_EQ(lists::LockListDirectory(lock, "C:\\A\\FILES.BBS"), dos::kOk);
    if (c.byMove) {
      AppendLine("C:\\A\\FILES.BBS", c.inAnotherProgram);
    } else {
      dos::File list;
      ASSERT_EQ(dos::TextCreate(list, "C:\\A\\FILES.BBS"), dos::kOk);
      ASSERT_EQ(dos::TextWriteLine(list, "new list"), dos::kOk);
      ASSERT_EQ(dos::Close(list), dos::kOk);
    }
    EXPECT_NE(StatOf(C("A/FILES.BBS")).st_ino, before);  // a new file in the old one's place
    EXPECT_EQ(ReadFile(C("A/FILES.BBS")), c.after);
    EXPECT_EQ(LockInAnotherProgram("C:\\A\\FILES.BBS"), dos::kLockViolation);
    ASSERT_EQ(dos::Close(lock), dos::kOk);
    EXPECT_EQ(LockInAnotherProgram("C:\\A\\FILES.BBS"), dos::kOk);
  }
}

}  // namespace
