// Tests of the sort: the prompt and its answer, runs between comment lines, each mode's order.
#include "editor/listscreen/sort_list.h"

#include <string>
#include <utility>
#include <vector>

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "editor/filelist/sort_runs.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

using namespace keycode;

class SortListTest : public ListTest {
 protected:
  // Sorts the list with the prompt answered by `keys`; the key that ended
  // it comes back.
  Key Sort(const std::vector<uint8_t>& keys) {
    QueueCodes(keys);
    return SortList(screen_);
  }
  std::string Descriptions() const {
    std::string s;
    for (int i = 1; i <= list_.Count(); ++i) {
      if (i > 1) s += ' ';
      s += std::string(Entry(i).Description.View());
    }
    return s;
  }
};

// The mode the prompt shows after its answer.
char ShownMode() { return ScreenText(2, 49, 49)[0]; }

TEST_F(SortListTest, CommentLinesDivideTheListIntoRuns) {
  struct Case {
    std::vector<std::string> before;
    std::string after;
  };
  const Case cases[] = {
      {{"C", "B", "A", "-", "Z", "Y", "X", "W", "V"}, "A B C - V W X Y Z"},
      {{"C", "A", "B"}, "A B C"},
      {{"-", "C", "A", "-", "-", "B", "A", "-"}, "- A C - - A B -"},
      {{"-B", "Z", "A", "-A"}, "-B A Z -A"},
      {{"B", "A", "-", "-"}, "A B - -"},
      {{"-"}, "-"},
      {{"B"}, "B"},
  };
  for (const Case& c : cases) {
    list_ = AreaList{};
    AddNames(c.before);
    Sort({kEnter});
    EXPECT_EQ(Names(), c.after);
  }
}

TEST_F(SortListTest, EmptyListStillAsks) {
  EXPECT_EQ(Sort({'d'}), key::kOverflow);
  EXPECT_EQ(ShownMode(), 'D');
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(ScreenText(2, 1, 48), "  Sort by <N>ame, <F>iledate, or <D>escription >");
}

TEST_F(SortListTest, PromptAndTheModeShown) {
  PutText(console_, 1, 2, 7, 0, std::string(80, '#'));
  Sort({'f'});
  EXPECT_EQ(ScreenText(2), "  Sort by <N>ame, <F>iledate, or <D>escription >F" + std::string(29, ' ') + "##");
  EXPECT_EQ(ScreenAttr(1, 2), 0x70);
  EXPECT_EQ(ScreenAttr(78, 2), 0x70);
  EXPECT_EQ(ScreenAttr(49, 2), 0x7B);
  EXPECT_EQ(ScreenAttr(79, 2), 0x07);
}

TEST_F(SortListTest, AnswerChoosesTheMode) {
  struct Case {
    std::vector<uint8_t> keys;
    char mode;
    Key key;
  };
  const Case cases[] = {
      {{'n'}, 'N', key::kOverflow}, {{'f'}, 'F', key::kOverflow}, {{'F'}, 'F', key::kOverflow},
      {{'d'}, 'D', key::kOverflow}, {{'D'}, 'D', key::kOverflow}, {{'x'}, 'N', key::kOverflow},
      {{' '}, 'N', key::kOverflow}, {{kEnter}, 'N', key::kEnter}, {{kEsc}, 'N', key::kEsc},
      {{kF1}, 'N', key::kF1},       {{kCtrlC}, 'N', key::kCtrlC}, {{kCtrlE, kEnter}, 'N', key::kEnter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.mode) + " " + std::to_string(c.key.code));
    PutText(console_, 49, 2, 7, 0, "?");
    EXPECT_EQ(Sort(c.keys), c.key);
    EXPECT_EQ(ShownMode(), c.mode);
  }
}

// Esc calls the sort off: nothing moves and the history holds nothing;
// any other answer's sort is one step of it.
TEST_F(SortListTest, EscAtThePromptSortsNothing) {
  AddNames({"C", "B", "A"});
  EXPECT_EQ(Sort({kEsc}), key::kEsc);
  EXPECT_EQ(Names(), "C B A");
  EXPECT_FALSE(screen_.History.HasChanges());
  EXPECT_EQ(Sort({kCtrlC}), key::kCtrlC);
  EXPECT_EQ(Names(), "A B C");
  EXPECT_TRUE(screen_.History.HasChanges());
  EXPECT_EQ(screen_.History.Undo(list_), 1);
  EXPECT_EQ(Names(), "C B A");
}

TEST_F(SortListTest, ByNameInCharacterOrderWithoutRegardToCase) {
  AddNames({"FILE2.ZIP", "file1.zip", "FILE10.ZIP", "a.zip", "B.ZIP", "File1.zip"});
  Sort({kEnter});
  // Names equal but for their case keep their order.
  EXPECT_EQ(Names(), "a.zip B.ZIP file1.zip File1.zip FILE10.ZIP FILE2.ZIP");
}

TEST_F(SortListTest, ByDescriptionCapitalsFirstShorterFirst) {
  AddEntry({.name = "1", .description = "apple"});
  AddEntry({.name = "2", .description = "Zebra"});
  AddEntry({.name = "3", .description = "app"});
  AddEntry({.name = "4", .description = ""});
  Sort({'d'});
  EXPECT_EQ(Names(), "4 2 3 1");
}

TEST_F(SortListTest, ByDateIgnoresTheTimeAndKeepsTheOrderOfOneDay) {
  AddEntry({.name = "LATE", .date = {2023, 5, 2, 23, 0, 0}});
  AddEntry({.name = "EARLY", .date = {2023, 5, 2, 1, 0, 0}});
  AddEntry({.name = "NEWER", .date = {2023, 6, 1, 0, 0, 0}});
  AddEntry({.name = "OLDER", .date = {2022, 12, 31, 0, 0, 0}});
  AddEntry({.name = "NOON", .date = {2023, 5, 2, 12, 0, 0}});
  // The entry's own date counts, not the start date it shows when stamped.
  AddEntry({.name = "STAMPED", .date = {2021, 1, 1, 0, 0, 0}, .stamp = 1});
  Sort({'f'});
  EXPECT_EQ(Names(), "STAMPED OLDER LATE EARLY NOON NEWER");
}

TEST_F(SortListTest, EqualKeysKeepTheirOrderAndFlagsTravel) {
  AddEntry({.name = "B", .description = "first b", .tag = 1});
  AddEntry({.name = "A", .description = "an a", .missing = 1, .keep = 0, .move = 1, .stamp = 1});
  AddEntry({.name = "B", .description = "second b"});
  AddEntry({.name = "B", .description = "third b", .keep = 0});
  Sort({'n'});
  EXPECT_EQ(Descriptions(), "an a first b second b third b");
  const FileEntry& a = Entry(1);
  EXPECT_EQ(a.Missing, 1);
  EXPECT_EQ(a.Keep, 0);
  EXPECT_EQ(a.Move, 1);
  EXPECT_EQ(a.Stamp, 1);
  EXPECT_EQ(Entry(2).Tag, 1);
  EXPECT_EQ(Entry(4).Keep, 0);
}

// The exchange sort with all its passes, moving only a strictly greater
// entry: the order the stable sort must give.
void ExchangeSort(std::vector<FileEntry>& v, size_t lo, size_t hi,
                  bool (*greater)(const FileEntry&, const FileEntry&)) {
  for (size_t pass = lo; pass < hi; ++pass)
    for (size_t j = lo; j + 1 < hi; ++j)
      if (greater(v[j], v[j + 1])) std::swap(v[j], v[j + 1]);
}

TEST_F(SortListTest, TheStableSortGivesTheExchangeSortsOrder) {
  // Few distinct keys, so most entries share theirs; comment lines between.
  uint32_t seed = 7;
  const auto next = [&seed](uint32_t n) { return ((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
  for (int i = 0; i < 400; ++i) {
    const bool comment = next(12) == 0;
    const std::string name = comment ? "-" : std::string(1, static_cast<char>('A' + next(4)));
    AddEntry({.name = name,
              .description = std::string(1, static_cast<char>('a' + next(3))),
              .date = {static_cast<uint16_t>(1990 + next(2)), 1, static_cast<uint16_t>(1 + next(2)),
                       static_cast<uint16_t>(next(24)), 0, 0}});
    list_.At(i + 1).Line = list_.KeepLine(std::to_string(i));  // tells the entries apart
  }
  struct Mode {
    uint8_t key;
    bool (*greater)(const FileEntry&, const FileEntry&);
  };
  const Mode modes[] = {
      {'n', [](const FileEntry& a, const FileEntry& b) { return CompareText(a.Name, b.Name) > 0; }},
      {'d',
       [](const FileEntry& a, const FileEntry& b) { return CompareText(a.Description, b.Description) > 0; }},
      {'f',
       [](const FileEntry& a, const FileEntry& b) {
         return a.Date.Year != b.Date.Year     ? a.Date.Year > b.Date.Year
                : a.Date.Month != b.Date.Month ? a.Date.Month > b.Date.Month
                                               : a.Date.Day > b.Date.Day;
       }},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(static_cast<char>(m.key));
    std::vector<FileEntry> expected = list_.Entries;
    size_t lo = 0;
    for (size_t i = 0; i <= expected.size(); ++i) {
      if (i < expected.size() && !IsCommentLine(expected[i])) continue;
      ExchangeSort(expected, lo, i, m.greater);
      lo = i + 1;
    }
    Sort({m.key});
    std::string want, got;
    for (size_t i = 0; i < expected.size(); ++i) {
      want += expected[i].Line.Copy() + " ";
      got += list_.Entries[i].Line.Copy() + " ";
    }
    EXPECT_EQ(got, want);
  }
}

TEST_F(SortListTest, SortRunSortsOnlyItsBounds) {
  AddNames({"E", "D", "C", "B", "A"});
  SortRun(list_, 2, 4, SortMode::Name);
  EXPECT_EQ(Names(), "E B C D A");
  SortRun(list_, 4, 3, SortMode::Name);
  EXPECT_EQ(Names(), "E B C D A");
  SortRun(list_, 1, 5, SortMode::Name);
  EXPECT_EQ(Names(), "A B C D E");
}

}  // namespace
