// The commit's moves on one and across two file systems, the undo of a move
// whose line cannot be written, symbolic links in an area, other writers of
// the list, and kills at every change of a commit.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "editor/filelist/load_list.h"
#include "tests/editor/filelist/commit_fixture.h"

namespace {

using namespace commit_test;
using bbs::Lines;

const std::string kRefused =
    "      F I L E   A L R E A D Y   E X I S T S   I N    D E S T I N A T I O N      ";

struct stat StatOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

class MoveCommitTest : public CommitTest {
 protected:
  // Drops the keys still queued (a commit in a child used its own copy).
  void ClearKeys() {
    pc::Reset(pc::MachineConfig{});
    ConsoleToolkitInit(console_);
  }
  // Runs the commit in a child whose files may not grow beyond `limit`
  // bytes (a full disk); the child's exit code (0: the commit returned).
  int CommitInLimitedChild(rlim_t limit) {
    const pid_t pid = fork();
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit r{limit, limit};
      setrlimit(RLIMIT_FSIZE, &r);
      const int code = Commit();
      _exit(code == -2 ? (report_.MoveFailed ? 10 : 0) : 20);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
  }
};

TEST_F(MoveCommitTest, AMoveOnOneFileSystemRenamesTheFileKeepingInodeDateAndMode) {
  PutUtil("TOOL.ZIP", "tool bytes");
  chmod(Host("FILES/UTIL/TOOL.ZIP").c_str(), 0604);
  const ino_t inode = StatOf(Host("FILES/UTIL/TOOL.ZIP")).st_ino;
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(report_.MoveFailed);
  const struct stat st = StatOf(Host("FILES/GAMES/TOOL.ZIP"));
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(bbs::FileDate(Host("FILES/GAMES/TOOL.ZIP")), kOldDate);
  EXPECT_FALSE(Exists("FILES/UTIL/TOOL.ZIP"));
  EXPECT_EQ(List("LISTS/GAMES"), Lines({"TOOL.ZIP      A tool"}));
}

TEST_F(MoveCommitTest, ATargetAppearingAfterTheChooserIsRefusedByTheRenameItself) {
  PutUtil("TOOL.ZIP", "mine");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  PickSecondArea();
  static std::string target;
  target = Host("FILES/GAMES/TOOL.ZIP");
  // Just before the first change to the disk: past the chooser's check.
  dos::SetFaults({.beforeChange = [](int n) {
    if (n == 1) WriteFile(target, "theirs");
  }});
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(report_.MoveFailed);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/TOOL.ZIP")), "mine");
  EXPECT_EQ(ReadFile(target), "theirs");
  EXPECT_EQ(List("FILES/UTIL"), Lines({"TOOL.ZIP      A tool"}));
  EXPECT_EQ(List("LISTS/GAMES"), "<none>");
  EXPECT_EQ(pc::M.tones, 2);  // the refusal's: no copy failed
  EXPECT_EQ(ChooserNotice().View().find("NOT MOVED: Games ALREADY HOLDS TOOL.ZIP"), 20U)
      << ChooserNotice().View();
}

TEST_F(MoveCommitTest, AMoveAcrossFileSystemsCopiesKeepsTheDateAndDeletesTheSource) {
  PutUtil("TOOL.ZIP", "tool bytes");
  PutUtil("TWO.ZIP", "two bytes");
  Put("LISTS/GAMES/FILES.BBS", Lines({"OLD.ZIP       old"}));
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  Add("TWO.ZIP", "Another", {.keep = 0, .move = 1});
  PickSecondArea();
  PickSecondArea();
  dos::SetFaults({.renameCrossesDevices = true});
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(report_.MoveFailed);
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/TOOL.ZIP")), "tool bytes");
  EXPECT_EQ(bbs::FileDate(Host("FILES/GAMES/TOOL.ZIP")), kOldDate);
  EXPECT_FALSE(Exists("FILES/UTIL/TOOL.ZIP"));
  EXPECT_FALSE(Exists("FILES/UTIL/TWO.ZIP"));
  EXPECT_EQ(List("LISTS/GAMES"),
            Lines({"OLD.ZIP       old", "TOOL.ZIP      A tool", "TWO.ZIP       Another"}));
  // The area had no list, and keeps none: a list is made only to hold lines.
  EXPECT_EQ(List("FILES/UTIL"), "<none>");
}

TEST_F(MoveCommitTest, AFailedCopyAcrossFileSystemsLeavesNothingInTheDestination) {
  PutUtil("BIG.ZIP", std::string(60000, 'b'));
  Add("BIG.ZIP", "Big", {.keep = 0, .move = 1});
  PickSecondArea();
  dos::SetFaults({.renameCrossesDevices = true});
  EXPECT_EQ(CommitInLimitedChild(20000), 10);
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/BIG.ZIP")), std::string(60000, 'b'));
  EXPECT_TRUE(std::filesystem::is_empty(Host("FILES/GAMES")));
  EXPECT_EQ(List("LISTS/GAMES"), "<none>");
  EXPECT_EQ(List("FILES/UTIL"), Lines({"BIG.ZIP       Big"}));
}

// A destination list on a full disk: the files go back, and so do their
// entries, whether the files were renamed or copied.
TEST_F(MoveCommitTest, AMoveWhoseLineCannotBeWrittenIsUndone) {
  for (const bool across : {false, true}) {
    SCOPED_TRACE(across ? "copied" : "renamed");
    list_ = AreaList{};
    Enter(1);
    PutUtil("TOOL.ZIP", "tool bytes");
    PutUtil("TWO.ZIP", "two bytes");
    Put("LISTS/GAMES/FILES.BBS", std::string(5000, 'x') + "\r\n");
    std::filesystem::remove(Host("FILES/UTIL/FILES.BBS"));
    Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
    Add("TWO.ZIP", "Another", {.keep = 0, .move = 1});
    PickSecondArea();
    PickSecondArea();
    dos::SetFaults({.renameCrossesDevices = across});
    EXPECT_EQ(CommitInLimitedChild(5010), 10);
    EXPECT_EQ(ReadFile(Host("FILES/UTIL/TOOL.ZIP")), "tool bytes");
    EXPECT_EQ(ReadFile(Host("FILES/UTIL/TWO.ZIP")), "two bytes");
    EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/TOOL.ZIP")), kOldDate);
    EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/TWO.ZIP")), kOldDate);
    EXPECT_TRUE(std::filesystem::is_empty(Host("FILES/GAMES")));
    EXPECT_EQ(List("LISTS/GAMES"), std::string(5000, 'x') + "\r\n");
    EXPECT_EQ(List("FILES/UTIL"), Lines({"TOOL.ZIP      A tool", "TWO.ZIP       Another"}));
    ClearKeys();
  }
}

// No copy was tried: the chooser tells why, and the copy error never shows.
TEST_F(MoveCommitTest, NoOtherAreaForTheFileIsToldAfterTheSave) {
  board_.AreaTable.Count = 1;
  PutUtil("TOOL.ZIP");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  EXPECT_EQ(Commit(), -2);
  EXPECT_NE(ScreenText(2), kUndoing);
  EXPECT_EQ(pc::M.tones, 0);
  EXPECT_EQ(std::string(ChooserNotice().View()),
            "                   NOT MOVED: NO OTHER AREA CAN TAKE TOOL.ZIP" + std::string(19, ' '));
}

TEST_F(MoveCommitTest, ALeftoverTemporaryOfAKilledRunGoesWithTheNextCommit) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string stale = ".zub-" + std::to_string(child) + "-3.tmp";
  Put("FILES/GAMES/" + stale, "half a copy");
  Put("FILES/UTIL/" + stale, "half a list");
  PutUtil("TOOL.ZIP");
  Add("TOOL.ZIP", "A tool", {.keep = 0, .move = 1});
  PickSecondArea();
  NoteTemporariesAsTheLoadDoes();
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(Exists("FILES/GAMES/" + stale));
  EXPECT_FALSE(Exists("FILES/UTIL/" + stale));
}

// ---- symbolic links inside an area ----

class LinkCommitTest : public MoveCommitTest {
 protected:
  void SetUp() override {
    MoveCommitTest::SetUp();
    Put("OUTSIDE/PASSWD", "secret", kOldDate);
    chmod(Host("OUTSIDE/PASSWD").c_str(), 0600);
    ASSERT_EQ(symlink(Host("OUTSIDE/PASSWD").c_str(), Host("FILES/UTIL/LINK.ZIP").c_str()), 0);
  }
  void ExpectOutsideUntouched() {
    EXPECT_EQ(ReadFile(Host("OUTSIDE/PASSWD")), "secret");
    EXPECT_EQ(bbs::FileDate(Host("OUTSIDE/PASSWD")), kOldDate);
    EXPECT_EQ(StatOf(Host("OUTSIDE/PASSWD")).st_mode & 07777, 0600u);
  }
  bool IsLink(const std::string& rel) { return S_ISLNK(StatOf(Host(rel)).st_mode); }
};

TEST_F(LinkCommitTest, AStampDatesTheLinkItself) {
  Add("LINK.ZIP", "link", {.stamp = 1});
  EXPECT_EQ(Commit(), -2);
  ExpectOutsideUntouched();
  EXPECT_TRUE(IsLink("FILES/UTIL/LINK.ZIP"));
  struct stat st = StatOf(Host("FILES/UTIL/LINK.ZIP"));
  tm local{};
  localtime_r(&st.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 1996);
}

TEST_F(LinkCommitTest, AMoveOnOneFileSystemMovesTheLink) {
  Add("LINK.ZIP", "link", {.keep = 0, .move = 1});
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(report_.MoveFailed);
  EXPECT_TRUE(IsLink("FILES/GAMES/LINK.ZIP"));
  EXPECT_FALSE(Exists("FILES/UTIL/LINK.ZIP"));
  ExpectOutsideUntouched();
}

// The link names a file beside it: in the other area it names that same
// file, which stays where it is.
TEST_F(LinkCommitTest, AMovedLinkWithARelativeTargetStillNamesItsFile) {
  PutUtil("ALPHA.ZIP", "alpha bytes");
  ASSERT_EQ(symlink("ALPHA.ZIP", Host("FILES/UTIL/LOCAL.ZIP").c_str()), 0);
  Add("ALPHA.ZIP", "Alpha");
  Add("LOCAL.ZIP", "Link inside", {.keep = 0, .move = 1});
  PickSecondArea();
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(report_.MoveFailed);
  EXPECT_TRUE(IsLink("FILES/GAMES/LOCAL.ZIP"));
  EXPECT_EQ(ReadFile(Host("FILES/GAMES/LOCAL.ZIP")), "alpha bytes");
  EXPECT_FALSE(std::filesystem::is_symlink(Host("FILES/UTIL/LOCAL.ZIP")));
  EXPECT_EQ(ReadFile(Host("FILES/UTIL/ALPHA.ZIP")), "alpha bytes");
  EXPECT_EQ(List("LISTS/GAMES"), Lines({"LOCAL.ZIP     Link inside"}));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"ALPHA.ZIP     Alpha"}));
}

TEST_F(LinkCommitTest, AMoveAcrossFileSystemsIsRefusedAndCopiesNothing) {
  Add("LINK.ZIP", "link", {.keep = 0, .move = 1});
  PickSecondArea();
  dos::SetFaults({.renameCrossesDevices = true});
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(report_.MoveFailed);
  EXPECT_TRUE(IsLink("FILES/UTIL/LINK.ZIP"));
  EXPECT_TRUE(std::filesystem::is_empty(Host("FILES/GAMES")));
  EXPECT_EQ(List("FILES/UTIL"), Lines({"LINK.ZIP      link"}));
  EXPECT_EQ(pc::M.tones, 2);
  EXPECT_NE(ChooserNotice().View().find("NOT MOVED: LINK.ZIP IS A LINK, Games ON ANOTHER DISK"),
            std::string_view::npos);
  ExpectOutsideUntouched();
}

TEST_F(LinkCommitTest, APurgeRemovesTheLink) {
  Add("LINK.ZIP", "link", {.keep = 0});
  pc::QueueKey('Y');
  EXPECT_EQ(Commit(), -2);
  EXPECT_FALSE(std::filesystem::is_symlink(Host("FILES/UTIL/LINK.ZIP")));
  ExpectOutsideUntouched();
}

TEST_F(LinkCommitTest, AListThatIsALinkIsWrittenThroughIt) {
  Put("SHARED/FILES.BBS", Lines({"OLD.ZIP       old"}));
  ASSERT_EQ(symlink(Host("SHARED/FILES.BBS").c_str(), Host("FILES/UTIL/FILES.BBS").c_str()), 0);
  Add("LINK.ZIP", "link");
  EXPECT_EQ(Commit(), -2);
  EXPECT_TRUE(IsLink("FILES/UTIL/FILES.BBS"));
  EXPECT_EQ(ReadFile(Host("SHARED/FILES.BBS")), Lines({"LINK.ZIP      link"}));
  ExpectOutsideUntouched();
}

// ---- other writers of the list ----

// Loads the current area's list as the main loop does, and notes it.
void LoadAreaList(AreaList& list, const Board& board) {
  dos::File f;
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\FILES\\UTIL\\files.bbs"), dos::kOk);
  LoadList(list, f, board.StartStamp);
  NoteLoadedList(list);
}

void Redescribe(AreaList& list, int32_t i, const char* description) { list.At(i).Description = description; }

TEST_F(MoveCommitTest, LinesAppendedSinceTheLoadFollowZubsOwn) {
  Put("FILES/UTIL/FILES.BBS", Lines({"A.ZIP         alpha", "B.ZIP         beta"}));
  LoadAreaList(list_, board_);
  Redescribe(list_, 1, "alpha edited");
  list_.At(2).Keep = 0;
  // The board's upload processor appends while the area is open.
  Put("FILES/UTIL/FILES.BBS", Lines({"A.ZIP         alpha", "B.ZIP         beta", "NEW.ZIP       uploaded"}));
  EXPECT_EQ(Commit(), -2);
  EXPECT_EQ(List("FILES/UTIL"), Lines({"A.ZIP         alpha edited", "NEW.ZIP       uploaded"}));
  EXPECT_TRUE(ChooserNotice().Empty());
}

// The list as loaded is what LoadList read, byte for byte: line feeds alone,
// a last line without its end, a Ctrl-Z and what follows it. A case without
// appended bytes is another zub moving NEW.ZIP into this open area: its line
// goes in before the Ctrl-Z, and this save keeps it after zub's own lines,
// the tail last.
TEST_F(MoveCommitTest, AnAppendToAListOfItsOwnFormIsToldFromAChange) {
  struct Case {
    const char* what;
    std::string loaded, appended, saved;
  };
  const std::string junk = std::string(200, 'j') + "\r\n";
  const Case cases[] = {
      {"line feeds, last line open", "A.ZIP         alpha\nB.ZIP         beta", "\nNEW.ZIP       new\n",
       "A.ZIP         alpha edited\nB.ZIP         beta\nNEW.ZIP       new\n"},
      {"Ctrl-Z cut by the append", "A.ZIP         alpha\r\n\x1a", "NEW.ZIP       new\r\n",
       "A.ZIP         alpha edited\r\nNEW.ZIP       new\r\n"},
      {"a move before a tail far from the end", "A.ZIP         alpha\r\n\x1A" + junk, "",
       "A.ZIP         alpha edited\r\nNEW.ZIP       new\r\n\x1A" + junk},
      {"a move before a short tail", "A.ZIP         alpha\r\n\x1Atail", "",
       "A.ZIP         alpha edited\r\nNEW.ZIP       new\r\n\x1Atail"},
      {"a move, line feeds, last line open", "A.ZIP         alpha\nB.ZIP         beta\x1Atail", "",
       "A.ZIP         alpha edited\nB.ZIP         beta\nNEW.ZIP       new\n\x1Atail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_ = AreaList{};
    Enter(1);
    ForgetLoadedList(list_);
    Put("FILES/UTIL/FILES.BBS", c.loaded);
    LoadAreaList(list_, board_);
    Redescribe(list_, 1, "alpha edited");
    if (c.appended.empty()) {
      dos::File other;
      ASSERT_EQ(dos::TextOpenAppend(other, "C:\\FILES\\UTIL\\files.bbs"), dos::kOk);
      ASSERT_EQ(dos::TextWriteLine(other, "NEW.ZIP       new"), dos::kOk);
      ASSERT_EQ(dos::Close(other), dos::kOk);
    } else {
      Put("FILES/UTIL/FILES.BBS", c.loaded.substr(0, c.loaded.find('\x1a')) + c.appended);
    }
    EXPECT_EQ(Commit(), -2);
    EXPECT_EQ(List("FILES/UTIL"), c.saved);
    EXPECT_FALSE(Exists("FILES/UTIL/FILES.BBS~1"));
    EXPECT_TRUE(ChooserNotice().Empty());
  }
}

// A list changed otherwise since the load gets a backup copy, told from its
// bytes alone: a change in place that keeps the list's size and date is
// caught as well.
TEST_F(MoveCommitTest, AListChangedOtherwiseGetsABackupCopyAndTheChooserSaysSo) {
  struct Case {
    const char* what;
    std::string theirs;
    bool sameDate;
  };
  const Case cases[] = {
      {"other lines", Lines({"A.ZIP         theirs", "C.ZIP         gamma"}), false},
      {"one byte in place, size and date kept", Lines({"A.ZIP         alphA"}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_ = AreaList{};
    Enter(1);
    ForgetLoadedList(list_);
    unlink(Host("FILES/UTIL/FILES.BBS~1").c_str());
    Put("FILES/UTIL/FILES.BBS", Lines({"A.ZIP         alpha"}));
    struct stat loaded {};
    ASSERT_EQ(stat(Host("FILES/UTIL/FILES.BBS").c_str(), &loaded), 0);
    LoadAreaList(list_, board_);
    Redescribe(list_, 1, "alpha edited");
    Put("FILES/UTIL/FILES.BBS", c.theirs);
    if (c.sameDate) {
      const timespec times[2] = {loaded.st_atim, loaded.st_mtim};
      ASSERT_EQ(utimensat(AT_FDCWD, Host("FILES/UTIL/FILES.BBS").c_str(), times, 0), 0);
    }
    EXPECT_EQ(Commit(), -2);
    EXPECT_EQ(List("FILES/UTIL"), Lines({"A.ZIP         alpha edited"}));
    EXPECT_EQ(ReadFile(Host("FILES/UTIL/FILES.BBS~1")), c.theirs);
    EXPECT_EQ(ChooserNotice().View(),
              "        C H A N G E D   L I S T   K E P T   A S   F I L E S . B B S ~ 1         ");
  }
}

// ---- a list that cannot be replaced ----

const std::string kListReadOnly =
    "  F I L E S . B B S   I S   R E A D - O N L Y   -   N O T H I N G   S A V E D   ";

ino_t InodeOf(const std::string& path) { return StatOf(path).st_ino; }

// A save that leaves every line as it stands does not write the list: F1 on
// an area whose list came from a CD-ROM just ends the visit.
TEST_F(MoveCommitTest, AListTheSaveWouldNotChangeIsNotRewritten) {
  for (const mode_t mode : {0644u, 0444u}) {
    SCOPED_TRACE(mode);
    list_ = AreaList{};
    Enter(1);
    ForgetLoadedList(list_);
    const std::string list = Lines({"A.ZIP         alpha", "b.zip   beta, as it stood"}) + "\x1Atail";
    std::filesystem::remove(Host("FILES/UTIL/FILES.BBS"));
    Put("FILES/UTIL/FILES.BBS", list);
    chmod(Host("FILES/UTIL/FILES.BBS").c_str(), mode);
    const ino_t inode = InodeOf(Host("FILES/UTIL/FILES.BBS"));
    LoadAreaList(list_, board_);
    EXPECT_EQ(Commit(), -2);
    EXPECT_EQ(List("FILES/UTIL"), list);
    EXPECT_EQ(InodeOf(Host("FILES/UTIL/FILES.BBS")), inode);
    EXPECT_TRUE(ChooserNotice().Empty());
    EXPECT_EQ(pc::M.tones, 0);
  }
}

// A save that would change a list it cannot replace asks nothing and does
// nothing on disk: no stamp, move, purge or list written; the area chooser
// then says why.
TEST_F(MoveCommitTest, AReadOnlyListTheSaveWouldChangeStopsTheSaveBeforeAnything) {
  struct Case {
    const char* what;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"a description edited", [&] { Redescribe(list_, 1, "alpha edited"); }},
      {"a line dropped", [&] { list_.At(1).Keep = 0; }},
      {"a file to move",
       [&] {
         list_.At(3).Keep = 0;
         list_.At(3).Move = 1;
       }},
  };
  const std::string list = Lines({"A.ZIP         alpha", "B.ZIP         beta", "M.ZIP         moving"});
  for (const bool readOnlyDir : {false, true}) {
    // Root may write into any directory.
    if (readOnlyDir && geteuid() == 0) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (readOnlyDir ? ", directory read-only" : ", file read-only"));
      list_ = AreaList{};
      Enter(1);
      ForgetLoadedList(list_);
      ClearKeys();
      report_ = CommitReport{};
      chmod(Host("FILES/UTIL").c_str(), 0755);
      std::filesystem::remove(Host("FILES/UTIL/FILES.BBS"));
      Put("FILES/UTIL/FILES.BBS", list);
      PutUtil("A.ZIP");
      PutUtil("B.ZIP");
      PutUtil("M.ZIP");
      LoadAreaList(list_, board_);
      list_.At(2).Stamp = 1;
      c.edit();
      chmod(Host(readOnlyDir ? "FILES/UTIL" : "FILES/UTIL/FILES.BBS").c_str(), readOnlyDir ? 0555 : 0444);
      PickSecondArea();   // for a chooser, which must not come
      pc::QueueKey('Y');  // for a purge question, which must not come
      EXPECT_EQ(Commit(), -2);
      EXPECT_EQ(ChooserNotice().View(), kListReadOnly);
      EXPECT_EQ(List("FILES/UTIL"), list);
      EXPECT_TRUE(Exists("FILES/UTIL/A.ZIP"));
      EXPECT_TRUE(Exists("FILES/UTIL/M.ZIP"));
      EXPECT_EQ(bbs::FileDate(Host("FILES/UTIL/B.ZIP")), kOldDate);
      EXPECT_TRUE(std::filesystem::is_empty(Host("FILES/GAMES")));
      EXPECT_FALSE(Exists("FILES/UTIL/FILES.BBS~1"));
      EXPECT_EQ(pc::QueuedEvents(), 3);  // nothing was asked
    }
  }
  chmod(Host("FILES/UTIL").c_str(), 0755);
}

// ---- a kill at any instant ----

// Four files leave for another area (one refused because its target
// exists), copied to another file system or renamed on the same one; one is
// purged, two stay. The three moved go into one list with one append, after
// all three are in the other area: a kill between leaves their lines in
// this area's list. The commit runs in a child that ends at its nth change
// to the disk, for every n until it completes; after each end every file
// must be whole in an area and every description in a list.
class CrashTest : public MoveCommitTest {
 protected:
  void SetUp() override {
    MoveCommitTest::SetUp();
    // A real second file system where this machine has one; else the seam.
    struct stat shm;
    if (stat("/dev/shm", &shm) == 0 && access("/dev/shm", W_OK) == 0 &&
        shm.st_dev != StatOf(Host("FILES")).st_dev) {
      char tmpl[] = "/dev/shm/zubcrash-XXXXXX";
      if (mkdtemp(tmpl) != nullptr) other_ = tmpl;
    }
    if (!other_.empty()) setenv("ZUB_DRIVE_D", other_.c_str(), 1);
  }
  // The second area on another file system (a real one, else the seam), or
  // on this one.
  void MoveAcross(bool across) {
    across_ = across;
    board_.AreaTable.Slot[2].FileDir = OnOther() ? "D:\\" : "C:\\FILES\\GAMES\\";
    board_.AreaTable.Slot[2].ListDir = OnOther() ? "D:\\" : "C:\\LISTS\\GAMES\\";
  }
  bool OnOther() const { return across_ && !other_.empty(); }
  void TearDown() override {
    unsetenv("ZUB_DRIVE_D");
    if (!other_.empty()) std::filesystem::remove_all(other_);
    MoveCommitTest::TearDown();
  }
  std::string DestDir() const { return OnOther() ? other_ : Host("FILES/GAMES"); }
  std::string Dest(const std::string& name) const { return DestDir() + "/" + name; }
  std::string DestList() const { return OnOther() ? other_ + "/FILES.BBS" : Host("LISTS/GAMES/FILES.BBS"); }

  void MakeTree() {
    std::filesystem::remove_all(Host("FILES/UTIL"));
    MakeDirs(Host("FILES/UTIL"));
    if (!OnOther()) {
      std::filesystem::remove_all(Host("FILES/GAMES"));
      std::filesystem::remove_all(Host("LISTS/GAMES"));
      MakeDirs(Host("FILES/GAMES"));
      MakeDirs(Host("LISTS/GAMES"));
    } else {
      std::filesystem::remove_all(other_);
      MakeDirs(other_);
    }
    WriteFile(DestList(), Lines({"THERE.ZIP     already there"}) + tail_);
    WriteFile(Dest("THERE.ZIP"), "there");
    std::string list;
    for (const auto& [name, bytes] : Files()) {
      PutUtil(name, bytes);
      list += Lines({name + std::string(14 - name.size(), ' ') + "desc " + name});
    }
    PutUtil("THERE.ZIP", "here");
    list += Lines({"THERE.ZIP     desc THERE.ZIP"});
    Put("FILES/UTIL/FILES.BBS", list);
  }
  static std::map<std::string, std::string> Files() {
    return {{"M1.ZIP", std::string(70000, '1')},
            {"M2.ZIP", "two"},
            {"M3.ZIP", std::string(300, '3')},
            {"P1.ZIP", "purge me"},
            {"K1.ZIP", "keep 1"},
            {"K2.ZIP", "keep 2"}};
  }
  void PlanCommit() {
    list_ = AreaList{};
    Enter(1);
    ForgetLoadedList(list_);
    ClearKeys();
    for (const auto& [name, bytes] : Files()) {
      const bool move = name[0] == 'M';
      const bool purge = name[0] == 'P';
      Add(name, "desc " + name,
          {.keep = static_cast<uint8_t>(move || purge ? 0 : 1), .move = static_cast<uint8_t>(move ? 1 : 0)});
      if (move) PickSecondArea();
      if (purge) pc::QueueKey('Y');
    }
    Add("THERE.ZIP", "desc THERE.ZIP", {.keep = 0, .move = 1});
    PickSecondArea();
    NoteTemporariesAsTheLoadDoes();
  }
  // The child's exit code: the crash code, or 0 when the commit completed.
  int CommitDyingAt(int change) {
    const pid_t pid = fork();
    if (pid == 0) {
      dos::SetFaults({.renameCrossesDevices = across_ && other_.empty(), .exitAtChange = change});
      _exit(Commit() == -2 ? 0 : 30);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
  }
  void CheckInvariants(int change) {
    SCOPED_TRACE("killed at change " + std::to_string(change));
    // A line after a Ctrl-Z is in no list as a reader sees it.
    const auto text = [](const std::string& list) { return list.substr(0, list.find('\x1A')); };
    const std::string dest = ReadFile(DestList());
    const std::string lists = text(ReadFile(Host("FILES/UTIL/FILES.BBS"))) + text(dest);
    EXPECT_TRUE(dest.ends_with(tail_)) << "the destination's tail is gone";
    for (const auto& [name, bytes] : Files()) {
      const bool here = PathExists(Host("FILES/UTIL/" + name));
      const bool there = PathExists(Dest(name));
      EXPECT_TRUE(here || there || name[0] == 'P') << name << " is in neither area";
      EXPECT_EQ(here ? ReadFile(Host("FILES/UTIL/" + name)) : bytes, bytes) << name << " is not whole";
      EXPECT_EQ(there ? ReadFile(Dest(name)) : bytes, bytes) << name << " is not whole";
      // A purged file takes its line along; every other file keeps one.
      const bool described = lists.find("desc " + name) != std::string::npos;
      EXPECT_TRUE(described || !(here || there)) << name << "'s description is in no list";
    }
    EXPECT_EQ(ReadFile(Host("FILES/UTIL/THERE.ZIP")), "here");
    EXPECT_EQ(ReadFile(Dest("THERE.ZIP")), "there");
    EXPECT_NE(lists.find("desc THERE.ZIP"), std::string::npos);
    EXPECT_NE(lists.find("already there"), std::string::npos);
  }

  std::string other_;
  bool across_ = true;
  std::string tail_;  // after the destination list's text
};

TEST_F(CrashTest, AKillAtAnyChangeLosesNoFileAndNoDescription) {
  // The destination list appended to in place, and written anew before the
  // Ctrl-Z of a tail; the files copied, and renamed.
  for (const auto& [across, tail] : {std::pair<bool, std::string>{true, ""},
                                     {true, "\x1Aold junk\r\n"},
                                     {false, ""},
                                     {false, "\x1Aold junk\r\n"}}) {
    SCOPED_TRACE(std::string(across ? "copied" : "renamed") +
                 (tail.empty() ? ", no tail" : ", a Ctrl-Z tail"));
    MoveAcross(across);
    tail_ = tail;
    int change = 1;
    for (; change < 400; ++change) {
      MakeTree();
      PlanCommit();
      const int code = CommitDyingAt(change);
      if (code == 0) break;
      ASSERT_EQ(code, dos::kCrashExitCode) << "at change " << change;
      CheckInvariants(change);
      // The next commit after a kill completes and clears what was left.
      if (change % 7 == 0) {
        PlanCommit();
        EXPECT_EQ(CommitDyingAt(0), 0);
        CheckInvariants(change);
        for (const std::string& dir : {Host("FILES/UTIL"), DestDir()})
          for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_NE(e.path().filename().string().rfind(".zub-", 0), 0u) << e.path();
      }
    }
    // The commit made that many changes before completing (a copy makes
    // more than a rename).
    EXPECT_GT(change, across ? 20 : 12);
    EXPECT_LT(change, 400);
    // Complete: the moves done, the refused one and the kept ones here.
    CheckInvariants(change);
    EXPECT_FALSE(PathExists(Host("FILES/UTIL/M1.ZIP")));
    EXPECT_FALSE(PathExists(Host("FILES/UTIL/P1.ZIP")));
    EXPECT_EQ(
        ReadFile(Host("FILES/UTIL/FILES.BBS")),
        Lines({"K1.ZIP        desc K1.ZIP", "K2.ZIP        desc K2.ZIP", "THERE.ZIP     desc THERE.ZIP"}));
    EXPECT_EQ(ReadFile(DestList()), Lines({"THERE.ZIP     already there", "M1.ZIP        desc M1.ZIP",
                                           "M2.ZIP        desc M2.ZIP", "M3.ZIP        desc M3.ZIP"}) +
                                        tail_);
  }
}

}  // namespace
