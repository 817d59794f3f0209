// A commit while other writers run: an uploader appending lines to the lists
// at every step of the commit, a list that may not be replaced, a full
// disk, a destination list at its limit. Nothing is lost, nothing torn.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/filelist/commit.h"
#include "editor/filelist/load_list.h"
#include "platform/dos/dos.h"
#include "platform/dos/fault_seams.h"
#include "platform/lists/lists.h"
#include "tests/model/model_fixture.h"

namespace {

// The uploader: before each of the commit's first changes to the disk, one
// whole line goes onto the end of each list it watches, in one write, as an
// upload processor appends its lines (then it is done: an uploader that
// never stops would keep any writer busy).
struct Uploader {
  static inline std::vector<std::string> lists;
  static inline int written = 0;
  static void Append(int change) {
    if (change > 40) return;
    for (const std::string& path : lists) {
      if (access(path.c_str(), F_OK) != 0) continue;
      char line[64];
      const int n = std::snprintf(line, sizeof line, "UP%05d.ZIP   uploaded meanwhile\r\n", written);
      const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (fd < 0) continue;
      if (write(fd, line, static_cast<size_t>(n)) == n) ++written;
      close(fd);
    }
  }
};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class OtherWritersTest : public ScriptedCommitTest {
 protected:
  // B.ZIP, C.ZIP and D.ZIP of this area, each flagged to move.
  void AddThreeMoved() {
    Add("B.ZIP", "first", false, true);
    Add("C.ZIP", "second", false, true);
    Add("D.ZIP", "third", false, true);
  }
  // B.ZIP and C.ZIP went into Games after the lines it held (`before`),
  // D.ZIP stayed here with its line.
  void ExpectTwoMovedAndTheThirdKept(const std::string& before) {
    EXPECT_EQ(ReadFile(dir_ / "GAMES/files.bbs"), before + "B.ZIP         first\r\nC.ZIP         second\r\n");
    EXPECT_TRUE(PathExists(dir_ / "GAMES/B.ZIP"));
    EXPECT_TRUE(PathExists(dir_ / "GAMES/C.ZIP"));
    EXPECT_FALSE(PathExists(dir_ / "GAMES/D.ZIP"));
    EXPECT_EQ(ReadFile(dir_ / "UTIL/D.ZIP"), "D.ZIP");
    EXPECT_EQ(ReadFile(dir_ / "UTIL/files.bbs"), "D.ZIP         third\r\n");
  }
  void TearDown() override {
    dos::SetFaults({});
    Uploader::lists.clear();
    Uploader::written = 0;
  }
};

TEST_F(OtherWritersTest, LinesAnUploaderAppendsAtAnyStepOfTheCommitStay) {
  WriteFile(dir_ / "UTIL/files.bbs",
            "A.ZIP         kept\r\nB.ZIP         moved\r\nC.ZIP         moved too\r\n");
  WriteFile(dir_ / "GAMES/files.bbs", "G.ZIP         a game\r\n");
  for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"}) WriteFile(dir_ / "UTIL/" + name, name);
  Load();
  ASSERT_EQ(list_.Count(), 4);  // the three lines and D.ZIP found
  for (int32_t i : {2, 3}) {
    list_.At(i).Keep = false;
    list_.At(i).Move = true;
  }
  list_.At(4).Keep = true;
  list_.At(4).Description = "new, kept";
  Uploader::lists = {dir_ / "UTIL/files.bbs", dir_ / "GAMES/files.bbs"};
  dos::SetFaults({.beforeChange = Uploader::Append});

  ScriptedUi ui;
  ui.moveTo = {{"B.ZIP", 2}, {"C.ZIP", 2}};
  const CommitReport report = CommitChanges(list_, board_, ui);
  dos::SetFaults({});
  EXPECT_FALSE(report.MoveFailed);
  EXPECT_EQ(report.ListStatus, dos::kOk);
  ASSERT_GT(Uploader::written, 4);

  // Every uploaded line is in one of the lists, whole, and each list holds
  // its own lines.
  const std::vector<std::string> util = LinesOf(ReadFile(dir_ / "UTIL/files.bbs"));
  const std::vector<std::string> games = LinesOf(ReadFile(dir_ / "GAMES/files.bbs"));
  int uploaded = 0;
  for (const auto* lines : {&util, &games})
    for (const std::string& l : *lines) {
      if (l.rfind("UP", 0) != 0) continue;
      EXPECT_EQ(l.size(), std::string("UP00000.ZIP   uploaded meanwhile").size()) << l;
      ++uploaded;
    }
  EXPECT_EQ(uploaded, Uploader::written);
  EXPECT_EQ(util[0], "A.ZIP         kept");
  EXPECT_EQ(util[1], "D.ZIP         new, kept");
  EXPECT_EQ(games[0], "G.ZIP         a game");
  // Both moved files' lines went in with one append: next to each other, in list
  // order, whatever the uploader wrote before and after.
  const auto b = std::find(games.begin(), games.end(), "B.ZIP         moved");
  ASSERT_NE(b, games.end());
  ASSERT_NE(b + 1, games.end());
  EXPECT_EQ(b[1], "C.ZIP         moved too");
  EXPECT_EQ(std::count(games.begin(), games.end(), "B.ZIP         moved"), 1);
  EXPECT_EQ(std::count(games.begin(), games.end(), "C.ZIP         moved too"), 1);
  for (const std::string& l : util) EXPECT_TRUE(l.rfind("B.ZIP", 0) != 0 && l.rfind("C.ZIP", 0) != 0) << l;
}

TEST_F(OtherWritersTest, AFullDiskAtTheRewriteLeavesTheListWhole) {
  const std::string before = "A.ZIP         old text\r\n";
  WriteFile(dir_ / "UTIL/files.bbs", before);
  WriteFile(dir_ / "UTIL/A.ZIP", "a");
  Load();
  list_.At(1).Description = "new text";
  ScriptedUi ui;
  // From the first change on, nothing more fits on the disk; the room the
  // prepare took stays the list's.
  dos::SetFaults({.noSpaceFromChange = 1});
  const CommitReport report = CommitChanges(list_, board_, ui);
  dos::SetFaults({});
  EXPECT_TRUE(report.Result == CommitReport::Outcome::DiskFull || report.ListStatus == dos::kDiskFull)
      << static_cast<int>(report.Result) << " " << report.ListStatus;
  EXPECT_EQ(ReadFile(dir_ / "UTIL/files.bbs"), before);
}

// Three moves into a list that takes only two more lines: each chooser
// counts the lines of the moves chosen before it, and the third is refused
// there.
TEST_F(OtherWritersTest, MovesThatTogetherWouldPassTheLimitAreRefusedAtTheirChooser) {
  std::string full;
  for (int i = 0; i < lists::kMaxListLines - 2; ++i) full += "-\r\n";
  WriteFile(dir_ / "GAMES/files.bbs", full);
  AddThreeMoved();
  ScriptedUi ui;
  ui.moveTo = {{"B.ZIP", 2}, {"C.ZIP", 2}, {"D.ZIP", 2}};
  const CommitReport report = CommitChanges(list_, board_, ui);
  EXPECT_TRUE(report.MoveFailed);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"saving", "move? B.ZIP", "move? C.ZIP", "move? D.ZIP",
                                                "refused D.ZIP", "saving"}));
  ExpectTwoMovedAndTheThirdKept(full);
}

// Fills the list at `path` with two lines when the questions are over.
struct FillingUi : ScriptedUi {
  std::string path;
  void Saving() override {
    ScriptedUi::Saving();
    if (calls.size() == 1) return;
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "-\r\n-\r\n", 6), 6);
    close(fd);
  }
};

// Another program fills the list between the choosers and the append:
// three moves pass their choosers, but the list then takes only two more
// lines. The one append of all three is refused, and each move is tried
// alone, in list order, the last refused and its file put back.
TEST_F(OtherWritersTest, MovesPassedBeforeAnotherWriterFilledTheListAreListedUntilItIsFull) {
  std::string full;
  for (int i = 0; i < lists::kMaxListLines - 4; ++i) full += "-\r\n";
  WriteFile(dir_ / "GAMES/files.bbs", full);
  full += "-\r\n-\r\n";
  AddThreeMoved();
  FillingUi ui;
  ui.moveTo = {{"B.ZIP", 2}, {"C.ZIP", 2}, {"D.ZIP", 2}};
  ui.path = dir_ / "GAMES/files.bbs";
  const CommitReport report = CommitChanges(list_, board_, ui);
  EXPECT_TRUE(report.MoveFailed);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"saving", "move? B.ZIP", "move? C.ZIP", "move? D.ZIP",
                                                "saving", "refused D.ZIP"}));
  ExpectTwoMovedAndTheThirdKept(full);
}

TEST_F(OtherWritersTest, AMoveIntoAListAtItsLimitIsRefused) {
  std::string full;
  for (int i = 0; i < lists::kMaxListLines; ++i) full += "-\r\n";
  WriteFile(dir_ / "GAMES/files.bbs", full);
  Add("B.ZIP", "moved", false, true);
  ScriptedUi ui;
  ui.moveTo = {{"B.ZIP", 2}};
  const CommitReport report = CommitChanges(list_, board_, ui);
  EXPECT_TRUE(report.MoveFailed);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"saving", "move? B.ZIP", "refused B.ZIP", "saving"}));
  EXPECT_TRUE(PathExists(dir_ / "UTIL/B.ZIP"));
  EXPECT_FALSE(PathExists(dir_ / "GAMES/B.ZIP"));
  EXPECT_EQ(ReadFile(dir_ / "GAMES/files.bbs"), full);
  EXPECT_EQ(ReadFile(dir_ / "UTIL/files.bbs"), "B.ZIP         moved\r\n");
}

}  // namespace
