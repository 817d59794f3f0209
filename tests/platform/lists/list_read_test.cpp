// Opening a list without ever making one, counting its lines, and the
// statuses that tell apart what can be wrong with a list, a catalogue or
// the settings: a file cut short, a read that fails, a directory that
// cannot be searched, a name that is no regular file.
#include <sys/stat.h>

#include "platform/lists/lists.h"
#include "tests/platform/lists/list_fixture.h"

namespace {

using list_test::AsUser;
using list_test::kNobody;
using Lines = std::vector<std::string>;

class ListReadTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    MakeDirs(C("AREA"));
  }
};

TEST_F(ListReadTest, AMissingListReadsAsEmptyAndIsNotMade) {
  dos::File f;
  bool absent = false;
  ASSERT_EQ(lists::TextOpenList(f, "C:\\AREA\\files.bbs", absent), dos::kOk);
  EXPECT_TRUE(absent);
  EXPECT_TRUE(dos::TextEof(f));
  std::string line = "x";
  std::string end = "x";
  EXPECT_EQ(dos::TextReadLine(f, line, end), dos::kOk);
  EXPECT_EQ(line, "");
  std::string rest = "x";
  EXPECT_EQ(dos::TextReadRest(f, rest), dos::kOk);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(Entries(C("AREA")), Lines{});
  // A list that is there reads as it stands.
  WriteFile(C("AREA/FILES.BBS"), "A\r\n\x1atail");
  ASSERT_EQ(lists::TextOpenList(f, "C:\\AREA\\files.bbs", absent), dos::kOk);
  EXPECT_FALSE(absent);
  EXPECT_EQ(dos::TextReadLine(f, line, end), dos::kOk);
  EXPECT_EQ(line, "A");
  EXPECT_EQ(dos::TextReadRest(f, rest), dos::kOk);
  EXPECT_EQ(rest, "\x1atail");
  EXPECT_EQ(dos::Close(f), dos::kOk);
}

TEST_F(ListReadTest, ANameThatIsNoListIsToldFromAMissingOne) {
  MakeDirs(C("DIR/FILES.BBS"));
  MakeDirs(C("FIFO"));
  ASSERT_EQ(mkfifo(C("FIFO/FILES.BBS").c_str(), 0666), 0);
  MakeDirs(C("LINK"));
  ASSERT_EQ(symlink("NOWHERE", C("LINK/FILES.BBS").c_str()), 0);
  WriteFile(C("PLAIN"), "a file");
  struct Case {
    const char* path;
    uint16_t status;
  };
  const Case cases[] = {
      {"C:\\DIR\\files.bbs", dos::kNotRegularFile},  {"C:\\FIFO\\files.bbs", dos::kNotRegularFile},
      {"C:\\LINK\\files.bbs", dos::kNotRegularFile}, {"C:\\NODIR\\files.bbs", dos::kPathNotFound},
      {"C:\\PLAIN\\files.bbs", dos::kPathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    dos::File f;
    bool absent = false;
    EXPECT_EQ(lists::TextOpenList(f, c.path, absent), c.status);
    int32_t lines = -1;
    EXPECT_EQ(lists::CountListLines(c.path, lines), c.status);
  }
  EXPECT_FALSE(PathExists(C("LINK/NOWHERE")));
}

// A directory that cannot be searched and a list that may not be read, for
// a program that is not root.
TEST_F(ListReadTest, AnUnreadableDirectoryAndAnUnreadableListAreToldApart) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  chmod(tmp_.path().c_str(), 0755);
  chmod(C("").c_str(), 0755);
  MakeDirs(C("SHUT"));
  WriteFile(C("SHUT/FILES.BBS"), "A\r\n");
  chmod(C("SHUT").c_str(), 0700);
  WriteFile(C("AREA/FILES.BBS"), "A\r\n");
  chmod(C("AREA/FILES.BBS").c_str(), 0600);
  const auto open = [](const char* path) {
    return [path] {
      dos::File f;
      bool absent = false;
      return static_cast<int>(lists::TextOpenList(f, path, absent));
    };
  };
  EXPECT_EQ(AsUser(kNobody, open("C:\\SHUT\\files.bbs")), dos::kDirectoryUnreadable);
  EXPECT_EQ(AsUser(kNobody, open("C:\\AREA\\files.bbs")), dos::kAccessDenied);
  EXPECT_EQ(AsUser(kNobody, open("C:\\AREA\\OTHER.BBS")), dos::kOk);  // none there: empty
}

TEST_F(ListReadTest, LinesAreCountedUpToTheFirstCtrlZ) {
  struct Case {
    const char* what;
    std::string bytes;
    int32_t lines;
  };
  const std::string block(64 * 1024 - 1, 'x');
  const Case cases[] = {
      {"empty", "", 0},
      {"one open line", "A", 1},
      {"CR LF", "A\r\nB\r\n", 2},
      {"last line open", "A\r\nB", 2},
      {"CR alone", "A\rB\r", 2},
      {"LF alone", "A\nB\n", 2},
      {"LF then CR is two", "A\n\rB", 3},
      {"empty lines", "\r\n\r\n", 2},
      {"a Ctrl-Z ends the text",
       "A\r\n\x1a"
       "B\r\nC\r\n",
       1},
      {"CR LF across a block", block + "\r\nB\r\n", 2},
      {"a CR alone at a block's end", block + "\rB\n\n", 3},
      {"a Ctrl-Z after a CR at a block's end", block + "\r\x1a\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("AREA/FILES.BBS"), c.bytes);
    int32_t lines = -1;
    EXPECT_EQ(lists::CountListLines("C:\\AREA\\files.bbs", lines), dos::kOk);
    EXPECT_EQ(lines, c.lines);
  }
  unlink(C("AREA/FILES.BBS").c_str());
  int32_t lines = -1;
  EXPECT_EQ(lists::CountListLines("C:\\AREA\\files.bbs", lines), dos::kOk);
  EXPECT_EQ(lines, 0);
}

// Whether a list can take more lines: from its size when that is small
// enough (a line takes a byte at least), else from its lines counted.
TEST_F(ListReadTest, AListHasRoomForLinesUpToTheMostItMayHold) {
  const int32_t most = lists::kMaxListLines;
  const std::string longLines = std::string(most - 2, '\n').replace(0, 1, std::string(100, 'x') + "\n");
  struct Case {
    const char* what;
    std::string bytes;
    int32_t more;
    bool room;
  };
  const Case cases[] = {
      {"a short list", "A.ZIP  one\r\n", 5, true},
      {"one byte short of the most, one line more", std::string(most - 1, '\n'), 1, true},
      {"as many lines as it may hold", std::string(most, '\n'), 1, false},
      {"long lines, two short of the most", longLines, 2, true},
      {"long lines, two short of the most, three more", longLines, 3, false},
      {"lines after a Ctrl-Z count for nothing", std::string(100, '\n') + "\x1a" + std::string(most, '\n'), 5,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(C("AREA/FILES.BBS"), c.bytes);
    bool room = !c.room;
    lists::ListLinesSeen seen;
    EXPECT_EQ(lists::ListHasRoomFor("C:\\AREA\\files.bbs", c.more, room, seen), dos::kOk);
    EXPECT_EQ(room, c.room);
  }
  unlink(C("AREA/FILES.BBS").c_str());
  bool room = false;
  lists::ListLinesSeen seen;
  EXPECT_EQ(lists::ListHasRoomFor("C:\\AREA\\files.bbs", most, room, seen), dos::kOk);
  EXPECT_TRUE(room);
}

// Later checks answer from what the first learnt, and count the lines only
// when the size no longer tells: a list counted once is not read again.
TEST_F(ListReadTest, RoomChecksOfOneListLookAtItOnlyWhenWhatTheyKnowIsNotEnough) {
  const int32_t most = lists::kMaxListLines;
  // 20,000 lines of 4 bytes: 80,000 bytes, more than the most lines.
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "AB\r\n";
  WriteFile(C("AREA/FILES.BBS"), std::string(100, '\n'));
  lists::ListLinesSeen seen;
  bool room = false;
  EXPECT_EQ(lists::ListHasRoomFor("C:\\AREA\\files.bbs", 10, room, seen), dos::kOk);
  EXPECT_TRUE(room);
  EXPECT_TRUE(seen.known);
  EXPECT_FALSE(seen.counted);
  EXPECT_EQ(seen.lines, 100);
  // The list grows behind the checks' back: what they learnt stands.
  WriteFile(C("AREA/FILES.BBS"), std::string(most, '\n'));
  EXPECT_EQ(lists::ListHasRoomFor("C:\\AREA\\files.bbs", most - 100, room, seen), dos::kOk);
  EXPECT_TRUE(room);
  // More than the size tells: the lines are counted, and the count kept.
  EXPECT_EQ(lists::ListHasRoomFor("C:\\AREA\\files.bbs", most - 99, room, seen), dos::kOk);
  EXPECT_FALSE(room);
  EXPECT_TRUE(seen.counted);
  EXPECT_EQ(seen.lines, most);
  WriteFile(C("AREA/FILES.BBS"), lines);
  lists::ListLinesSeen fresh;
  EXPECT_EQ(lists::ListHasRoomFor("C:\\AREA\\files.bbs", most - 20000, room, fresh), dos::kOk);
  EXPECT_TRUE(room);
  EXPECT_TRUE(fresh.counted);
  EXPECT_EQ(fresh.lines, 20000);
  unlink(C("AREA/FILES.BBS").c_str());
  EXPECT_EQ(lists::ListHasRoomFor("C:\\AREA\\files.bbs", 1, room, seen), dos::kOk);
  EXPECT_FALSE(room);
}

// A catalogue or settings file cut short is told from one that cannot be
// read: the kernel's own memory file fails every read.
TEST_F(ListReadTest, AFileCutShortIsToldFromAReadThatFails) {
  WriteFile(C("FILES.RA"), std::string(126 + 50, 'r'));
  dos::File f;
  ASSERT_EQ(dos::RecordOpen(f, "C:\\FILES.RA", 126, dos::OpenMode::Read), dos::kOk);
  char record[126];
  EXPECT_EQ(dos::RecordRead(f, record), dos::kOk);
  EXPECT_EQ(dos::RecordRead(f, record), dos::kDiskReadError);
  EXPECT_EQ(dos::Close(f), dos::kOk);
  if (access("/proc/self/mem", R_OK) != 0) GTEST_SKIP() << "no /proc/self/mem to fail a read";
  ASSERT_EQ(dos::RecordOpen(f, "/proc/self/mem", 126, dos::OpenMode::Read), dos::kOk);
  EXPECT_EQ(dos::RecordRead(f, record), dos::kReadFault);
  EXPECT_EQ(dos::Close(f), dos::kOk);
  ASSERT_EQ(dos::TextOpenRead(f, "/proc/self/mem"), dos::kOk);
  std::string line;
  std::string end;
  EXPECT_EQ(dos::TextReadLine(f, line, end), dos::kReadFault);
  EXPECT_EQ(dos::Close(f), dos::kOk);
}

// The lock of an area without a list hangs on the directory the list will
// be made in.
TEST_F(ListReadTest, AnAreaWithoutAListIsLockedAsWell) {
  dos::File lock;
  ASSERT_EQ(lists::LockListDirectory(lock, "C:\\AREA\\files.bbs"), dos::kOk);
  const pid_t pid = fork();
  if (pid == 0) {
    dos::File other;
    _exit(lists::LockListDirectory(other, "C:\\AREA\\files.bbs"));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), dos::kLockViolation);
  EXPECT_EQ(dos::Close(lock), dos::kOk);
  EXPECT_EQ(Entries(C("AREA")), Lines{});
}

// A backup copy is written whole or not at all.
TEST_F(ListReadTest, AVersionKeptBesideIsWholeOrNotThere) {
  WriteFile(C("AREA/FILES.BBS"), "mine");
  int change = 1;
  for (; change < 20; ++change) {
    dos::SetFaults({.noSpaceFromChange = change});
    std::string name;
    const uint16_t status = lists::WriteBackupCopy("C:\\AREA\\FILES.BBS", std::string(10000, 't'), name);
    dos::SetFaults({});
    if (status == dos::kOk) break;
    EXPECT_EQ(status, dos::kDiskFull);
    EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"}) << "at change " << change;
  }
  EXPECT_LT(change, 20);
  EXPECT_EQ(ReadFile(C("AREA/FILES.BBS~1")), std::string(10000, 't'));
}

}  // namespace
