// A commit while another program keeps a list open as it writes: the save
// waits for it to close the list, so no line is torn or lost, in the
// area's own list and in a list moves go into; a writer that never closes
// gets the wait called off with nothing on disk changed.
#include <unistd.h>

#include <string>
#include <vector>

#include "editor/filelist/commit.h"
#include "editor/filelist/load_list.h"
#include "platform/dos/dos.h"
#include "tests/model/model_fixture.h"
#include "tests/support/held_writer.h"

namespace {

// The writer's lines: "UP000000.ZIP uploaded line 0" on, each with CR LF.
std::string Uploaded(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "UP%06d.ZIP uploaded line %d\r\n", i, i);
    bytes += line;
  }
  return bytes;
}

struct Writing {
  const char* what;
  std::vector<std::string> steps;  // a "mark" once its first bytes are out
  int lines;
};

const Writing kWritings[] = {
    {"a pause of 0.05 s inside a line",
     {"text:UP000000.ZIP upl", "mark", "sleep:50", "text:oaded line 0\\r\\n"},
     1},
    {"a pause of 0.3 s inside a line",
     {"text:UP000000.ZIP upl", "mark", "sleep:300", "text:oaded line 0\\r\\n"},
     1},
    {"whole lines over 1 s", {"lines:1:0", "mark", "lines:5:200"}, 6},
};

class HeldWriterCommitTest : public ScriptedCommitTest {
 protected:
  // A.ZIP kept with a new description, B.ZIP flagged to move to Games.
  void LoadAndEdit() {
    WriteFile(dir_ / "UTIL/files.bbs", "A.ZIP         old\r\nB.ZIP         moved\r\n");
    WriteFile(dir_ / "GAMES/files.bbs", "G.ZIP         a game\r\n");
    WriteFile(dir_ / "UTIL/A.ZIP", "A");
    WriteFile(dir_ / "UTIL/B.ZIP", "B");
    unlink((dir_ / "GAMES/B.ZIP").c_str());  // moved there by the run before
    list_ = AreaList{};
    list_.FileDir = board_.AreaTable.Slot[1].FileDir;
    list_.ListDir = board_.AreaTable.Slot[1].ListDir;
    Load();
    list_.At(1).Description = "new";
    list_.At(2).Keep = false;
    list_.At(2).Move = true;
  }
};

TEST_F(HeldWriterCommitTest, TheSaveWaitsForAWriterOfEitherList) {
  for (const char* held : {"UTIL", "GAMES"}) {
    for (const Writing& w : kWritings) {
      for (int run = 0; run < SoakRuns(); ++run) {
        SCOPED_TRACE(std::string(held) + ": " + w.what + ", run " + std::to_string(run));
        LoadAndEdit();
        HeldWriter writer(dir_ / held + "/files.bbs", w.steps);
        ASSERT_EQ(writer.Next(), "mark");
        ScriptedUi ui;
        ui.moveTo = {{"B.ZIP", 2}};
        const CommitReport report = CommitChanges(list_, board_, ui);
        EXPECT_EQ(writer.Finish(), 0);
        EXPECT_EQ(report.Result, CommitReport::Outcome::Done);
        EXPECT_EQ(report.ListStatus, dos::kOk);
        EXPECT_FALSE(report.MoveFailed);
        const std::string own = ReadFile(dir_ / "UTIL/files.bbs");
        const std::string games = ReadFile(dir_ / "GAMES/files.bbs");
        if (std::string(held) == "UTIL") {
          EXPECT_EQ(own, "A.ZIP         new\r\n" + Uploaded(w.lines));
          EXPECT_EQ(games, "G.ZIP         a game\r\nB.ZIP         moved\r\n");
        } else {
          EXPECT_EQ(own, "A.ZIP         new\r\n");
          EXPECT_EQ(games, "G.ZIP         a game\r\n" + Uploaded(w.lines) + "B.ZIP         moved\r\n");
        }
        EXPECT_TRUE(PathExists(dir_ / "GAMES/B.ZIP"));
      }
    }
  }
}

// A writer that never closes the list: Esc during the wait calls the save
// off before anything on disk changes, and the edits stay.
TEST_F(HeldWriterCommitTest, EscWhileAWriterHoldsAListCallsTheSaveOff) {
  for (const char* held : {"UTIL", "GAMES"}) {
    SCOPED_TRACE(held);
    LoadAndEdit();
    list_.At(1).Stamp = true;
    const long stamped = Mtime(dir_ / "UTIL/A.ZIP");
    HeldWriter writer(dir_ / held + "/files.bbs", {"text:UP000000.ZIP upl", "hold"});
    const std::string heldBefore = std::string(held) == "UTIL"
                                       ? "A.ZIP         old\r\nB.ZIP         moved\r\n"
                                       : "G.ZIP         a game\r\n";
    ScriptedUi ui;
    ui.moveTo = {{"B.ZIP", 2}};
    ui.stopWaitAfterMs = 200;
    const CommitReport report = CommitChanges(list_, board_, ui);
    EXPECT_EQ(report.Result, CommitReport::Outcome::ListBusy);
    EXPECT_EQ(report.BusyList, "files.bbs");
    EXPECT_EQ(report.BusyProgram, "held_writer");
    EXPECT_EQ(ui.calls.back(), "waiting for files.bbs by held_writer");
    // Nothing on disk changed: no stamp, no move, no list written.
    EXPECT_EQ(Mtime(dir_ / "UTIL/A.ZIP"), stamped);
    EXPECT_TRUE(PathExists(dir_ / "UTIL/B.ZIP"));
    EXPECT_FALSE(PathExists(dir_ / "GAMES/B.ZIP"));
    EXPECT_EQ(ReadFile(dir_ / held + "/files.bbs"), heldBefore + "UP000000.ZIP upl");
    // The edits stay for the next F1.
    EXPECT_EQ(list_.At(1).Description, "new");
    EXPECT_TRUE(list_.At(2).Move);
    EXPECT_FALSE(list_.At(2).Keep);
    writer.Release();
    EXPECT_EQ(writer.Finish(), 0);
  }
}

}  // namespace
