// A list another process keeps open while it writes: a replace and an
// append wait until it closes the list (no line torn, none lost), a wait
// that gives up changes nothing, and lines still written to the old file
// after the rename follow into the new one until its writer closes it.
#include "tests/support/held_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/fault_seams.h"
#include "platform/lists/lists.h"
#include "tests/platform/lists/list_fixture.h"

namespace {

using list_test::RawLines;
using list_test::TempsIn;
using Lines = std::vector<std::string>;

constexpr const char* kList = "C:\\AREA\\files.bbs";
const std::string kMine = "MINE.ZIP      mine\r\n";

// The writer's lines: "UP000000.ZIP uploaded line 0" on.
Lines Uploaded(int n) {
  Lines lines;
  for (int i = 0; i < n; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "UP%06d.ZIP uploaded line %d", i, i);
    lines.emplace_back(line);
  }
  return lines;
}

// What a held writer does, and the lines it writes in all.
struct Writing {
  const char* what;
  std::vector<std::string> steps;  // after a "mark" once its first bytes are out
  int lines;
};

// The writings of the tests: in a soak run (ZUB_SOAK_RUNS) with the pauses
// of 1 and 3 s and lines over 5 s, in ctest shorter ones.
std::vector<Writing> Writings() {
  const bool soak = SoakRuns() > 2;
  const auto pause = [](const char* what, const char* ms) {
    return Writing{
        what, {"text:UP000000.ZIP upl", "mark", std::string("sleep:") + ms, "text:oaded line 0\\r\\n"}, 1};
  };
  std::vector<Writing> writings = {
      pause("a pause of 0.05 s inside a line", "50"),
      pause("a pause of 0.3 s inside a line", "300"),
      {"whole lines over 1 s", {"lines:1:0", "mark", "sleep:100", "lines:5:200"}, 6},
      {"lines each in two writes", {"mark", "lines:8:20:5"}, 8},
  };
  if (soak) {
    writings.push_back(pause("a pause of 1 s inside a line", "1000"));
    writings.push_back(pause("a pause of 3 s inside a line", "3000"));
    writings.push_back({"whole lines over 5 s", {"lines:1:0", "mark", "sleep:50", "lines:20:250"}, 21});
  }
  return writings;
}

// The writer's lines are in the list, each once, whole, between `before`
// and `after`.
void ExpectWritersLines(const std::string& bytes, int n, const Lines& before, const Lines& after = {}) {
  const Lines lines = RawLines(bytes);
  Lines expected = before;
  const Lines up = Uploaded(n);
  expected.insert(expected.end(), up.begin(), up.end());
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(bytes.ends_with("\r\n"));
}

class HeldWriterTest : public list_test::ListTest {};

TEST_F(HeldWriterTest, AReplaceWaitsForTheWriterToCloseTheList) {
  for (const Writing& w : Writings()) {
    for (int run = 0; run < SoakRuns(); ++run) {
      SCOPED_TRACE(std::string(w.what) + ", run " + std::to_string(run));
      WriteFile(List(), "OLD.ZIP       old\r\n");
      lists::ListReplace r;
      ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
      HeldWriter writer(List(), w.steps);
      ASSERT_EQ(writer.Next(), "mark");
      lists::ListWriteReport report;
      // A short writing may be over before the replace looks (a slow
      // machine): what is certain is that no line is lost or torn, and that
      // a writer named is this one.
      const auto wait = [&](const lists::ListBusy& b) {
        if (!b.program.empty()) {
          EXPECT_EQ(b.pid, writer.Pid());
          EXPECT_EQ(b.program, "held_writer");
        }
        return b.waitedMs < 10000;
      };
      EXPECT_EQ(lists::ReplaceList(r, "OLD.ZIP       old\r\n", kMine, report, wait), dos::kOk);
      EXPECT_EQ(writer.Finish(), 0);
      ExpectWritersLines(ReadFile(List()), w.lines, {"MINE.ZIP      mine"});
    }
  }
}

// A writer that holds the list until the wait has seen it: the wait names
// it, and the replace goes on once it has closed the list.
TEST_F(HeldWriterTest, TheWaitNamesTheWriterThatHoldsTheList) {
  WriteFile(List(), "OLD.ZIP       old\r\n");
  lists::ListReplace r;
  ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
  HeldWriter writer(List(), {"text:UP000000.ZIP upl", "mark", "hold", "text:oaded line 0\\r\\n"});
  ASSERT_EQ(writer.Next(), "mark");
  lists::ListWriteReport report;
  bool named = false;
  const auto wait = [&](const lists::ListBusy& b) {
    if (b.writerOpen && b.pid == writer.Pid() && b.program == "held_writer") {
      named = true;
      writer.Release();
    }
    return b.waitedMs < 20000;
  };
  EXPECT_EQ(lists::ReplaceList(r, "OLD.ZIP       old\r\n", kMine, report, wait), dos::kOk);
  EXPECT_TRUE(named);
  EXPECT_EQ(writer.Finish(), 0);
  ExpectWritersLines(ReadFile(List()), 1, {"MINE.ZIP      mine"});
}

TEST_F(HeldWriterTest, AnAppendWaitsForTheWriterToCloseTheList) {
  for (const bool ctrlZ : {false, true}) {
    for (const Writing& w : Writings()) {
      for (int run = 0; run < SoakRuns(); ++run) {
        SCOPED_TRACE(std::string(w.what) + (ctrlZ ? ", a list with a Ctrl-Z" : "") + ", run " +
                     std::to_string(run));
        // A Ctrl-Z that a writer appends after is the rewritten case.
        WriteFile(List(), ctrlZ ? std::string("OLD.ZIP       old\r\n\x1a") : "OLD.ZIP       old\r\n");
        HeldWriter writer(List(), w.steps);
        ASSERT_EQ(writer.Next(), "mark");
        lists::ListWriteReport report;
        EXPECT_EQ(lists::AppendListLines(kList, {"MOVED.ZIP     moved"}, report), dos::kOk);
        EXPECT_EQ(writer.Finish(), 0);
        std::string bytes = ReadFile(List());
        if (ctrlZ) {
          // The moved line before the Ctrl-Z; the writer's lines after it.
          const size_t z = bytes.find('\x1a');
          ASSERT_NE(z, std::string::npos);
          EXPECT_EQ(bytes.substr(0, z), "OLD.ZIP       old\r\nMOVED.ZIP     moved\r\n");
          ExpectWritersLines(bytes.substr(z + 1), w.lines, {});
        } else {
          // The moved line waited for the writer to close the list.
          ExpectWritersLines(bytes, w.lines, {"OLD.ZIP       old"}, {"MOVED.ZIP     moved"});
        }
      }
    }
  }
}

// A writer that never closes the list: the wait gives up and nothing of
// the write is done; the wait was told who holds the list.
TEST_F(HeldWriterTest, AWaitThatGivesUpChangesNothing) {
  const std::string before = "OLD.ZIP       old\r\n";
  struct Case {
    const char* what;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"holding it", {"hold"}},
      {"a line half written", {"text:UP000000.ZIP upl", "hold"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(List(), before);
    HeldWriter writer(List(), c.steps);
    std::vector<lists::ListBusy> told;
    const auto wait = [&](const lists::ListBusy& b) {
      told.push_back(b);
      return b.waitedMs < 200;
    };
    const std::string held = before + (c.steps.size() > 1 ? "UP000000.ZIP upl" : "");
    // The writer's bytes are out before the list is looked at.
    for (int i = 0; i < 100 && ReadFile(List()) != held; ++i) usleep(10000);

    lists::ListWriteReport report;
    EXPECT_EQ(lists::AppendListLines(kList, {"MOVED.ZIP     moved"}, report, wait), lists::kListBusy);
    EXPECT_EQ(ReadFile(List()), held);

    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
    EXPECT_EQ(lists::ReplaceList(r, before, kMine, report, wait), lists::kListBusy);
    EXPECT_EQ(ReadFile(List()), held);
    EXPECT_EQ(TempsIn(C("AREA")), std::vector<std::string>{});

    EXPECT_EQ(lists::WaitForList(kList, before.size(), wait), lists::kListBusy);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back().writerOpen);
    EXPECT_EQ(told.back().lineOpen, c.steps.size() > 1);
    EXPECT_EQ(told.back().program, "held_writer");
    EXPECT_EQ(told.back().pid, writer.Pid());
    EXPECT_EQ(told.back().listName, "FILES.BBS");
    EXPECT_GE(told.back().waitedMs, 200);
    // Each step sleeps: a wait of 0.2 s is a handful of them.
    EXPECT_LE(told.size(), 3u * 8u);
  }
}

TEST_F(HeldWriterTest, WaitForListEndsWhenTheWriterCloses) {
  WriteFile(List(), "OLD.ZIP       old\r\n");
  HeldWriter writer(List(), {"text:UP000000.ZIP upl", "mark", "sleep:300", "text:oaded line 0\\r\\n"});
  ASSERT_EQ(writer.Next(), "mark");
  int64_t waited = 0;
  EXPECT_EQ(lists::WaitForList(kList, 0,
                               [&](const lists::ListBusy& b) {
                                 waited = b.waitedMs;
                                 return true;
                               }),
            dos::kOk);
  EXPECT_GE(waited, 100);
  EXPECT_EQ(writer.Finish(), 0);
  // Not held, and no line of another unfinished: no wait at all, also for a
  // list whose own last line has no line end.
  WriteFile(List(), "OLD.ZIP       old");
  EXPECT_EQ(lists::WaitForList(kList, 0,
                               [](const lists::ListBusy&) {
                                 ADD_FAILURE() << "waited for a list nobody holds";
                                 return false;
                               }),
            dos::kOk);
}

// A writer that opens the old list in the instant before the rename (after
// the last look) writes on into the old file: its lines follow into the
// new list until it closes it, not only while they come quickly.
TEST_F(HeldWriterTest, LinesAfterTheRenameAreCarriedUntilTheWriterCloses) {
  const std::string before = "OLD.ZIP       old\r\n";
  // Which change is the rename: the last one at which the temporary is
  // still there.
  static std::string dir;
  dir = C("AREA");
  static std::vector<bool> tempThere;
  tempThere.clear();
  dos::FaultPlan plan;
  plan.beforeChange = [](int) { tempThere.push_back(!TempsIn(dir).empty()); };
  WriteFile(List(), before);
  {
    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
    dos::SetFaults(plan);
    lists::ListWriteReport report;
    ASSERT_EQ(lists::ReplaceList(r, before, kMine, report), dos::kOk);
    dos::SetFaults({});
  }
  static int renameChange;
  renameChange =
      static_cast<int>(std::find(tempThere.rbegin(), tempThere.rend(), true).base() - tempThere.begin());
  ASSERT_GT(renameChange, 0);

  for (int run = 0; run < SoakRuns(); ++run) {
    SCOPED_TRACE(run);
    WriteFile(List(), before);
    static HeldWriter* writer;
    static std::string list;
    list = List();
    writer = nullptr;
    plan.beforeChange = [](int n) {
      if (n == renameChange) writer = new HeldWriter(list, {"lines:6:150:5"});
    };
    lists::ListReplace r;
    ASSERT_EQ(lists::PrepareListReplace(r, kList), dos::kOk);
    dos::SetFaults(plan);
    lists::ListWriteReport report;
    EXPECT_EQ(lists::ReplaceList(r, before, kMine, report), dos::kOk);
    dos::SetFaults({});
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->Finish(), 0);
    delete writer;
    ExpectWritersLines(ReadFile(List()), 6, {"MINE.ZIP      mine"});
    EXPECT_GT(report.carriedAfterRename, 0);
  }
}

}  // namespace
