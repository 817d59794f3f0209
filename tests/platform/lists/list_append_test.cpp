// Appending lines to a destination list that other programs write too:
// by its name at each call, with O_APPEND in one write, or rebuilt before a
// Ctrl-Z from its bytes at that moment; the line end of its first line; the
// limit; a full disk and a kill at every change.
#include <sys/stat.h>

#include "platform/lists/lists.h"
#include "tests/platform/lists/list_fixture.h"

namespace {

using list_test::Appender;
using list_test::FileFlags;
using list_test::RawLines;
using list_test::TempsIn;
using Lines = std::vector<std::string>;

constexpr const char* kList = "C:\\AREA\\files.bbs";

class ListAppendTest : public list_test::ListTest {
 protected:
  uint16_t Append(const Lines& lines, lists::ListWriteReport* out = nullptr) {
    lists::ListWriteReport report;
    const uint16_t status = lists::AppendListLines(kList, lines, report);
    if (out != nullptr) *out = report;
    return status;
  }
};

// The new lines end as the list's first line does; a last line without its
// end gets one; before a Ctrl-Z they go in, the Ctrl-Z and its tail after.
TEST_F(ListAppendTest, LinesTakeTheListsOwnLineEndAndGoBeforeItsFirstCtrlZ) {
  struct Case {
    const char* what;
    std::string before, after, lineEnd;
  };
  const Case cases[] = {
      {"CR LF", "A\r\nB\r\n", "A\r\nB\r\nNEW\r\nTWO\r\n", "\r\n"},
      {"CR alone", "A\rB\r", "A\rB\rNEW\rTWO\r", "\r"},
      {"LF alone, last line open", "A\nB", "A\nB\nNEW\nTWO\n", "\n"},
      {"the first line decides", "A\rB\r\n", "A\rB\r\nNEW\rTWO\r", "\r"},
      {"empty list", "", "NEW\r\nTWO\r\n", "\r\n"},
      {"one line without an end", "A", "A\r\nNEW\r\nTWO\r\n", "\r\n"},
      {"a Ctrl-Z far from the end", "A\r\n\x1a" + std::string(300, 'j'),
       "A\r\nNEW\r\nTWO\r\n\x1a" + std::string(300, 'j'), "\r\n"},
      {"a Ctrl-Z right after an open line", "A\x1atail", "A\r\nNEW\r\nTWO\r\n\x1atail", "\r\n"},
      {"CR alone before a Ctrl-Z", "A\rB\r\x1a", "A\rB\rNEW\rTWO\r\x1a", "\r"},
      {"a Ctrl-Z first", "\x1a\r\nold", "NEW\r\nTWO\r\n\x1a\r\nold", "\r\n"},
      // A last line ended by a CR alone gets its line end completed.
      {"CR LF, the last line ended by a CR", "A\r\nB\r", "A\r\nB\r\nNEW\r\nTWO\r\n", "\r\n"},
      {"LF, the last line ended by a CR", "A\nB\r", "A\nB\r\nNEW\nTWO\n", "\n"},
      {"CR LF, a CR before a Ctrl-Z", "A\r\nB\r\x1a", "A\r\nB\r\nNEW\r\nTWO\r\n\x1a", "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(List(), c.before);
    chmod(List().c_str(), 0640);
    lists::ListWriteReport report;
    ASSERT_EQ(Append({"NEW", "TWO"}, &report), dos::kOk);
    EXPECT_EQ(ReadFile(List()), c.after);
    EXPECT_EQ(report.lineEnd, c.lineEnd);
    EXPECT_TRUE(report.written);
    EXPECT_EQ(report.rebuilt, c.before.find('\x1a') != std::string::npos);
    EXPECT_EQ(ModeOf(List()), 0640u);
    EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"});
  }
}

TEST_F(ListAppendTest, AListWithoutACtrlZIsAppendedToInPlace) {
  WriteFile(List(), "A\r\n");
  struct stat before;
  ASSERT_EQ(stat(List().c_str(), &before), 0);
  lists::ListWriteReport report;
  ASSERT_EQ(Append({"NEW"}, &report), dos::kOk);
  struct stat after;
  ASSERT_EQ(stat(List().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_FALSE(report.rebuilt);
  EXPECT_EQ(report.lines, 2);
}

// An area without a list gets one made with the lines, whole; no lines, no
// list.
TEST_F(ListAppendTest, AMissingListIsMadeWithTheLinesOnly) {
  ASSERT_EQ(Append({}), dos::kOk);
  EXPECT_FALSE(PathExists(List()));
  lists::ListWriteReport report;
  ASSERT_EQ(lists::AppendListLines("C:\\AREA\\FILES.BBS", {"NEW", "TWO"}, report), dos::kOk);
  EXPECT_TRUE(report.created);
  EXPECT_EQ(ReadFile(C("AREA/FILES.BBS")), "NEW\r\nTWO\r\n");
  EXPECT_EQ(Entries(C("AREA")), Lines{"FILES.BBS"});
  EXPECT_EQ(Append({"X"}), dos::kOk);
  EXPECT_EQ(ReadFile(C("AREA/FILES.BBS")), "NEW\r\nTWO\r\nX\r\n");
}

// Each call finds the list by its name: one another program replaced
// between two moves gets the second line, the old file none.
TEST_F(ListAppendTest, AListReplacedBetweenTwoAppendsGetsTheLaterLine) {
  for (const std::string tail : {"", "\x1a"}) {
    SCOPED_TRACE(tail.empty() ? "in place" : "rebuilt");
    WriteFile(List(), "A\r\n" + tail);
    ASSERT_EQ(Append({"FIRST"}), dos::kOk);
    const int old = open(List().c_str(), O_RDONLY);
    WriteFile(C("AREA/OTHER.NEW"), "B\r\n" + tail);
    ASSERT_EQ(rename(C("AREA/OTHER.NEW").c_str(), List().c_str()), 0);
    ASSERT_EQ(Append({"SECOND"}), dos::kOk);
    EXPECT_EQ(ReadFile(List()), "B\r\nSECOND\r\n" + tail);
    std::string oldBytes(100, '\0');
    oldBytes.resize(static_cast<size_t>(pread(old, oldBytes.data(), oldBytes.size(), 0)));
    close(old);
    EXPECT_EQ(oldBytes, "A\r\nFIRST\r\n" + tail);
  }
}

// A list replaced in the instant between its read and its rename (here at
// the first change to the disk) is read again: the lines go into the list
// that holds the name, and nothing of it is lost.
TEST_F(ListAppendTest, AListReplacedDuringTheRebuildIsReadAgain) {
  WriteFile(List(), "A\r\n\x1a");
  static std::string list;
  list = List();
  dos::SetFaults({.beforeChange = [](int n) {
    if (n != 1) return;
    WriteFile(list + ".NEW", "THEIRS\r\n\x1a");
    rename((list + ".NEW").c_str(), list.c_str());
  }});
  ASSERT_EQ(Append({"NEW"}), dos::kOk);
  EXPECT_EQ(ReadFile(List()), "THEIRS\r\nNEW\r\n\x1a");
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
}

TEST_F(ListAppendTest, NoMoveTakesAListPastItsLastLine) {
  std::string full;
  for (int i = 0; i < lists::kMaxListLines - 1; ++i) full += "L\r\n";
  WriteFile(List(), full + "\x1atail");
  EXPECT_EQ(Append({"ONE", "TWO"}), dos::kListFull);
  EXPECT_EQ(ReadFile(List()), full + "\x1atail");
  lists::ListWriteReport report;
  ASSERT_EQ(Append({"ONE"}, &report), dos::kOk);
  EXPECT_EQ(report.lines, lists::kMaxListLines);
  EXPECT_EQ(Append({"TWO"}), dos::kListFull);
  int32_t lines = 0;
  ASSERT_EQ(lists::CountListLines(kList, lines), dos::kOk);
  EXPECT_EQ(lines, lists::kMaxListLines);
}

TEST_F(ListAppendTest, WhatIsNoListOrMayNotBeWrittenIsTold) {
  WriteFile(C("AREA/RO.BBS"), "A\r\n");
  chmod(C("AREA/RO.BBS").c_str(), 0444);
  MakeDirs(C("AREA/DIR.BBS"));
  ASSERT_EQ(mkfifo(C("AREA/FIFO.BBS").c_str(), 0666), 0);
  ASSERT_EQ(symlink("NOWHERE.BBS", C("AREA/DANGLING.BBS").c_str()), 0);
  struct Case {
    const char* path;
    uint16_t status;
  };
  const Case cases[] = {
      {"C:\\AREA\\RO.BBS", dos::kAccessDenied},     {"C:\\AREA\\DIR.BBS", dos::kNotRegularFile},
      {"C:\\AREA\\FIFO.BBS", dos::kNotRegularFile}, {"C:\\AREA\\DANGLING.BBS", dos::kNotRegularFile},
      {"C:\\NODIR\\FILES.BBS", dos::kPathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    lists::ListWriteReport report;
    EXPECT_EQ(lists::AppendListLines(c.path, {"NEW"}, report), c.status);
  }
  EXPECT_EQ(ReadFile(C("AREA/RO.BBS")), "A\r\n");
  EXPECT_FALSE(PathExists(C("AREA/NOWHERE.BBS")));
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
}

// Append-only lists take moves in place, never a rebuild; immutable ones
// nothing.
TEST_F(ListAppendTest, AnAppendOnlyListTakesLinesInPlaceAndAnImmutableOneNone) {
  WriteFile(List(), "A\r\n");
  WriteFile(C("AREA/TAIL.BBS"), "A\r\n\x1a");
  WriteFile(C("AREA/FIXED.BBS"), "A\r\n");
  const FileFlags appendOnly(List(), FS_APPEND_FL);
  if (!appendOnly.Set()) GTEST_SKIP() << appendOnly.Why();
  const FileFlags tailAppendOnly(C("AREA/TAIL.BBS"), FS_APPEND_FL);
  const FileFlags immutable(C("AREA/FIXED.BBS"), FS_IMMUTABLE_FL);
  ASSERT_TRUE(tailAppendOnly.Set() && immutable.Set());
  ASSERT_EQ(Append({"NEW"}), dos::kOk);
  EXPECT_EQ(ReadFile(List()), "A\r\nNEW\r\n");
  lists::ListWriteReport report;
  EXPECT_EQ(lists::AppendListLines("C:\\AREA\\TAIL.BBS", {"NEW"}, report), dos::kAccessDenied);
  EXPECT_EQ(lists::AppendListLines("C:\\AREA\\FIXED.BBS", {"NEW"}, report), dos::kAccessDenied);
  EXPECT_EQ(ReadFile(C("AREA/TAIL.BBS")), "A\r\n\x1a");
  EXPECT_EQ(ReadFile(C("AREA/FIXED.BBS")), "A\r\n");
  EXPECT_EQ(TempsIn(C("AREA")), Lines{});
}

// A disk full from any change on: kDiskFull, and the list as it was, no part
// of a line in it and no temporary beside it; or all of the lines.
TEST_F(ListAppendTest, AFullDiskAtAnyChangeLeavesTheListAsItWas) {
  for (const std::string before : {"A\r\n", "A\r\n\x1atail", ""}) {
    SCOPED_TRACE(RawLines(before).empty() ? "a new list" : before);
    // A new list takes its name as given.
    const std::string list = before.empty() ? C("AREA/files.bbs") : List();
    unlink(List().c_str());
    int change = 1;
    for (; change < 50; ++change) {
      if (!before.empty()) WriteFile(List(), before);
      dos::SetFaults({.noSpaceFromChange = change});
      const uint16_t status = Append({"NEW", "TWO"});
      dos::SetFaults({});
      if (status == dos::kOk) break;
      EXPECT_EQ(status, dos::kDiskFull) << "at change " << change;
      if (before.empty())
        EXPECT_FALSE(PathExists(list)) << "at change " << change;
      else
        EXPECT_EQ(ReadFile(list), before) << "at change " << change;
      EXPECT_EQ(TempsIn(C("AREA")), Lines{}) << "at change " << change;
    }
    EXPECT_LT(change, 50);
    const size_t z = before.find('\x1a');
    const std::string text = before.substr(0, z == std::string::npos ? before.size() : z);
    EXPECT_EQ(ReadFile(list), text + "NEW\r\nTWO\r\n" + (z == std::string::npos ? "" : before.substr(z)));
    unlink(list.c_str());
  }
}

// A real file size limit in the middle of the one write: the part that went
// out is cut back.
TEST_F(ListAppendTest, APartOfTheLinesWrittenOnAFullDiskIsCutBack) {
  const std::string before = std::string(900, 'o') + "\r\n";
  WriteFile(List(), before);
  const int code = InLimitedChild(1000, [] {
    lists::ListWriteReport report;
    return lists::AppendListLines(kList, {std::string(200, 'x')}, report);
  });
  EXPECT_EQ(code, dos::kDiskFull);
  EXPECT_EQ(ReadFile(List()), before);
}

// Killed at any change: the list is as it was or holds the lines whole,
// and the next clean-up leaves no temporary.
TEST_F(ListAppendTest, AKillAtAnyChangeLeavesTheListWholeEitherWay) {
  for (const std::string before : {"A\r\n", "A\r\n\x1atail"}) {
    SCOPED_TRACE(before);
    const size_t z = before.find('\x1a');
    const std::string after = z == std::string::npos ? before + "NEW\r\n" : "A\r\nNEW\r\n" + before.substr(z);
    int change = 1;
    for (; change < 50; ++change) {
      WriteFile(List(), before);
      const pid_t pid = fork();
      if (pid == 0) {
        dos::SetFaults({.exitAtChange = change});
        lists::ListWriteReport report;
        _exit(lists::AppendListLines(kList, {"NEW"}, report));
      }
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      const std::string now = ReadFile(List());
      EXPECT_TRUE(now == before || now == after) << "killed at change " << change << ": " << now;
      dos::RemoveStaleTemporaries("C:\\AREA");
      EXPECT_EQ(TempsIn(C("AREA")), Lines{}) << "killed at change " << change;
      if (WEXITSTATUS(status) == dos::kOk) break;
      ASSERT_EQ(WEXITSTATUS(status), dos::kCrashExitCode);
    }
    EXPECT_LT(change, 50);
    EXPECT_EQ(ReadFile(List()), after);
  }
}

// Another program appends every millisecond while zub moves lines in, in
// place and before a Ctrl-Z: every line of both is in the list once, and
// whole.
TEST_F(ListAppendTest, LinesAnotherProgramAppendsMeanwhileAreNeitherLostNorTorn) {
  for (const std::string tail : {"",
                                 "\x1a"
                                 "old junk\r\n"}) {
    SCOPED_TRACE(tail.empty() ? "in place" : "rebuilt before a Ctrl-Z");
    WriteFile(List(), "A\r\n" + tail);
    Appender uploader(List());
    Lines zub;
    // At least 60 moves, and on until the uploader has had its turns too (a
    // loaded machine may not run it at once).
    const auto uploaded = [this] {
      const std::string text = ReadFile(List());
      int n = 0;
      for (size_t at = text.find("uploaded line"); at != std::string::npos;
           at = text.find("uploaded line", at + 1))
        ++n;
      return n;
    };
    for (int i = 0; i < 60 || (uploaded() <= 10 && i < 5000); ++i) {
      zub.push_back("ZUB-" + std::to_string(i) + " moved");
      ASSERT_EQ(Append({zub.back()}), dos::kOk);
    }
    ASSERT_GT(uploader.Stop(), 10);
    const Lines lines = RawLines(ReadFile(List()));
    uploader.ExpectEachLineOnce(lines);
    Lines ours;
    for (const std::string& l : lines)
      if (l.rfind("ZUB-", 0) == 0) ours.push_back(l);
    EXPECT_EQ(ours, zub);
    EXPECT_EQ(lines.front(), "A");
    if (!tail.empty()) {
      // zub's lines all stand before the Ctrl-Z; the uploader's after it.
      const std::string text = ReadFile(List());
      EXPECT_LT(text.rfind("ZUB-"), text.find('\x1a'));
    }
    EXPECT_EQ(TempsIn(C("AREA")), Lines{});
  }
}

}  // namespace
