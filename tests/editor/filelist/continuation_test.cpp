// A file's continuation lines belong to it: the range the list derives, and
// sort, drop, move and block move carrying the lines along, in each of the
// styles real lists use.
#include "editor/filelist/continuation.h"

#include <string>
#include <vector>

#include "editor/filelist/commit.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/list_screen.h"
#include "tests/editor/filelist/bbs_tree.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace {

using bbs::Lines;

// Entries of these lines, as a load makes them.
AreaList LinesAsEntries(const std::vector<std::string>& lines) {
  AreaList list;
  for (const std::string& l : lines) list.Append(EntryOfLine(list, l, DateTime{}));
  return list;
}

TEST(ContinuationLinesTest, TheEntriesAfterAFileUpToTheNextFileOrComment) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int file;
    int first, last;  // the range expected
  };
  const std::string more = std::string(31, ' ') + "| more";
  const Case cases[] = {
      {"a file of one line", {"A.ZIP  a", "B.ZIP  b"}, 1, 2, 1},
      {"blanks, a tab, an empty line", {"A.ZIP  a", more, "\tmore", "", "B.ZIP  b"}, 1, 2, 4},
      {"up to the end of the list", {"A.ZIP  a", more, more}, 1, 2, 3},
      {"up to a comment line", {"A.ZIP  a", more, "- Games", more}, 1, 2, 2},
      {"a comment line has none", {"- Games", more}, 1, 2, 1},
      {"a continuation line has none", {"A.ZIP  a", more, more}, 2, 3, 2},
      {"before the first file, an entry of its own", {more, more, "A.ZIP  a"}, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EntryRange r = ContinuationLines(LinesAsEntries(c.lines), c.file);
    EXPECT_EQ(r.First, c.first);
    EXPECT_EQ(r.Last, c.last);
  }
  AreaList list = LinesAsEntries({more, "A.ZIP  a", more, "- Games", more});
  EXPECT_FALSE(IsContinuationLine(list, 1));
  EXPECT_TRUE(IsContinuationLine(list, 3));
  EXPECT_EQ(FileOfEntry(list, 3), 2);
  EXPECT_FALSE(IsContinuationLine(list, 5));
  EXPECT_EQ(FileOfEntry(list, 5), 5);
  // Files zub adds (found on disk) are files like any other.
  FileEntry found{};
  found.Name = "NEW.ZIP";
  list.Append(found);
  list.Append(EntryOfLine(list, more, DateTime{}));
  EXPECT_EQ(FileOfEntry(list, 7), 6);
}

// The four ways real lists continue a description.
struct Style {
  const char* name;
  std::string lead;  // before the text of a continuation line
};
const Style kStyles[] = {
    {"blanks", std::string(34, ' ')},
    {"bar after blanks", std::string(31, ' ') + "| "},
    {"tabs", "\t\t  "},
    {"one blank", " "},
};

class ContinuedListTest : public bbs::OneArea, public ::testing::WithParamInterface<Style> {
 protected:
  void SetUp() override {
    bbs::OneArea::SetUp();
    AddArea("Other", "C:\\FILES\\OTHER\\", "C:\\LISTS\\OTHER\\");
    MakeDirs(Host("FILES/OTHER"));
    MakeDirs(Host("LISTS/OTHER"));
    for (const char* n : {"A.ZIP", "B.ZIP", "C.ZIP"}) Put(std::string("FILES/AREA/") + n, n);
    c_ = {"C.ZIP         Cee", Lead() + "cee two", Lead() + "cee three"};
    a_ = {"A.ZIP         Ay", Lead() + "ay two"};
    Put("LISTS/AREA/FILES.BBS", Lines(Join({c_, a_, {"-             Others", "B.ZIP         Bee"}})));
  }
  std::string Lead() const { return GetParam().lead; }
  static std::vector<std::string> Join(const std::vector<std::vector<std::string>>& parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // Loads the list, runs the edit loop on the keys and commits on F1; the
  // answers the commit asks for come after the keys. How the run ended.
  int Visit(const std::vector<uint8_t>& keys, const std::vector<uint8_t>& answers = {}) {
    dos::File f;
    EXPECT_EQ(dos::TextOpenRead(f, "C:\\LISTS\\AREA\\files.bbs"), dos::kOk);
    LoadList(list_, f, board_.StartStamp);
    for (uint8_t k : keys) k >= keycode::kF1 ? pc::QueueScan(static_cast<uint8_t>(k - 128)) : pc::QueueKey(k);
    for (uint8_t k : answers)
      k >= keycode::kF1 ? pc::QueueScan(static_cast<uint8_t>(k - 128)) : pc::QueueKey(k);
    return bbs::RunToEnd([&] {
      ListScreen screen{console_, list_, board_};
      if (EditList(screen) == key::kF1) CommitNow();
    });
  }
  std::string Other() const { return ReadFile(Host("LISTS/OTHER/files.bbs")); }

  std::vector<std::string> c_, a_;
};

constexpr uint8_t kDown = keycode::kDown;

TEST_P(ContinuedListTest, SortingKeepsEachFilesLinesUnderIt) {
  EXPECT_EQ(Visit({keycode::kF5, 'n', keycode::kF1}), -2);
  EXPECT_EQ(ListFile(), Lines(Join({a_, c_, {"-             Others", "B.ZIP         Bee"}})));
}

TEST_P(ContinuedListTest, DroppingAFileDropsItsLinesAndAsksOnce) {
  // F2 on a continuation line drops its file; the purge asks for C.ZIP once.
  EXPECT_EQ(Visit({kDown, keycode::kF2, keycode::kF1}, {'y'}), -2);
  EXPECT_EQ(ListFile(), Lines(Join({a_, {"-             Others", "B.ZIP         Bee"}})));
  EXPECT_FALSE(PathExists(Host("FILES/AREA/C.ZIP")));
  EXPECT_EQ(pc::QueuedEvents(), 0);
}

TEST_P(ContinuedListTest, DroppedAndKeptAgainTheListStaysAsItWas) {
  const std::string before = ListFile();
  EXPECT_EQ(Visit({kDown, kDown, keycode::kF2, keycode::kUp, keycode::kF2, keycode::kF1}), -2);
  EXPECT_EQ(ListFile(), before);
}

TEST_P(ContinuedListTest, AMovedFileTakesItsLinesToTheOtherList) {
  EXPECT_EQ(Visit({kDown, kDown, keycode::kF3, keycode::kF1}, {kDown, keycode::kEnter}), -2);
  EXPECT_EQ(ListFile(), Lines(Join({a_, {"-             Others", "B.ZIP         Bee"}})));
  EXPECT_EQ(Other(), Lines(c_));
  EXPECT_TRUE(PathExists(Host("FILES/OTHER/C.ZIP")));
}

TEST_P(ContinuedListTest, ABlockMoveCarriesTheLinesAlong) {
  // F7 on A's continuation line tags A; F8 on B puts A with its line after B.
  EXPECT_EQ(Visit({kDown, kDown, kDown, kDown, keycode::kF7, kDown, kDown, keycode::kF8, keycode::kF1}), -2);
  EXPECT_EQ(ListFile(), Lines(Join({c_, {"-             Others", "B.ZIP         Bee"}, a_})));
}

TEST_P(ContinuedListTest, ABlockMovedBehindAContinuationLineGoesBehindItsFile) {
  // B tagged; F8 on C's last line puts B after all of C's lines.
  EXPECT_EQ(Visit({kDown, kDown, kDown, kDown, kDown, kDown, keycode::kF7, keycode::kUp, keycode::kUp,
                   keycode::kUp, keycode::kUp, keycode::kF8, keycode::kF1}),
            -2);
  EXPECT_EQ(ListFile(), Lines(Join({c_, {"B.ZIP         Bee"}, a_, {"-             Others"}})));
}

INSTANTIATE_TEST_SUITE_P(Styles, ContinuedListTest, ::testing::ValuesIn(kStyles), [](const auto& p) {
  std::string s = p.param.name;
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
});

}  // namespace
