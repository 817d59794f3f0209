// Tests of the block move of tagged files and of inserting comment lines, on the list screen.
#include "editor/filelist/block_move.h"

#include <string>
#include <vector>

#include "console/key.h"
#include "editor/listscreen/edit_list.h"
#include "editor/listscreen/list_screen.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

class BlockMoveTest : public ListTest {
 protected:
  void Tag(std::initializer_list<int> entries) {
    for (int i : entries) list_.At(i).Tag = true;
    screen_.TagCount = static_cast<int32_t>(entries.size());
  }
  int TaggedEntries() const {
    int n = 0;
    for (int i = 1; i <= list_.Count(); ++i) n += list_.At(i).Tag;
    return n;
  }
};

std::vector<std::string> Letters(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(std::string(1, static_cast<char>('A' + i)));
  return v;
}

TEST_F(BlockMoveTest, TaggedEntriesGoAfterTheAnchor) {
  struct Case {
    const char* what;
    int anchor;
    std::initializer_list<int> tags;
    std::string after;
  };
  const Case cases[] = {
      {"below in order, above reversed", 5, {1, 3, 6, 8}, "B D E F H C A G"},
      {"the anchor alone", 5, {5}, "A B C D E F G H"},
      {"the anchor among others", 5, {5, 1}, "B C D E A F G H"},
      {"directly below stays", 3, {4}, "A B C D E F G H"},
      {"directly above trades places", 3, {2}, "A C B D E F G H"},
      {"anchor first", 1, {8, 2, 5}, "A B E H C D F G"},
      {"anchor last", 8, {1, 7}, "B C D E F H G A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_ = AreaList{};
    AddNames(Letters(8));
    Tag(c.tags);
    screen_.TopIndex = 0;
    screen_.CursorRow = c.anchor;
    Command(key::kF8);
    EXPECT_EQ(Names(), c.after);
    EXPECT_EQ(TaggedEntries(), 0);
    EXPECT_EQ(screen_.TagCount, 0);
    EXPECT_EQ(screen_.TopIndex, 0);
    EXPECT_EQ(screen_.CursorRow, 1);
  }
}

TEST_F(BlockMoveTest, EntriesMoveWholeAcrossPages) {
  for (int i = 1; i <= 45; ++i)
    AddEntry({.name = "F" + std::to_string(i), .description = "d" + std::to_string(i)});
  list_.At(40).Name = "-";
  list_.At(40).Missing = 1;
  list_.At(2).Stamp = 1;
  Tag({2, 40});
  screen_.TopIndex = 22;
  screen_.CursorRow = 3;  // F25
  Command(key::kF8);
  EXPECT_EQ(Entry(23).Name, "F24");
  EXPECT_EQ(Entry(24).Name, "F25");
  EXPECT_EQ(Entry(25).Name, "-");
  EXPECT_EQ(Entry(25).Description, "d40");
  EXPECT_EQ(Entry(25).Missing, 1);
  EXPECT_EQ(Entry(26).Name, "F2");
  EXPECT_EQ(Entry(26).Description, "d2");
  EXPECT_EQ(Entry(26).Stamp, 1);
  EXPECT_EQ(Entry(27).Name, "F26");
  EXPECT_EQ(Entry(41).Name, "F41");
  EXPECT_EQ(list_.Count(), 45);
  // The view is back at the top, repainted.
  EXPECT_EQ(ScreenText(3, 1, 3), "F1 ");
  EXPECT_EQ(ScreenText(4, 1, 3), "F3 ");
}

TEST_F(BlockMoveTest, CommentLineAtTheCursor) {
  AddEntry({.name = "A.ZIP", .description = "first", .date = {2020, 2, 3, 4, 5, 6}, .tag = 1});
  AddNames({"B.ZIP", "C.ZIP"});
  screen_.CursorRow = 1;
  Command(key::kF9);
  EXPECT_EQ(Names(), "- A.ZIP B.ZIP C.ZIP");
  const FileEntry& c = Entry(1);
  EXPECT_EQ(c.Description, "");
  EXPECT_EQ(c.Keep, 1);
  EXPECT_EQ(c.Missing, 1);
  EXPECT_EQ(c.Move, 0);
  EXPECT_EQ(c.Tag, 0);
  EXPECT_EQ(c.Stamp, 0);
  EXPECT_EQ(c.Date, (DateTime{2020, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Entry(2).Description, "first");
  EXPECT_EQ(Entry(2).Tag, 1);
  EXPECT_EQ(screen_.CursorRow, 1);
  EXPECT_EQ(ScreenText(3, 1, 24), "-             Comment   ");
  EXPECT_EQ(ScreenAttr(1, 3), 0x0F);
  EXPECT_EQ(ScreenText(4, 1, 5), "A.ZIP");
}

TEST_F(BlockMoveTest, CommentLineOnTheLastRowPushesItsEntryToTheNextPage) {
  for (int i = 1; i <= 30; ++i) AddNames({"F" + std::to_string(i)});
  screen_.TopIndex = 0;
  screen_.CursorRow = 22;
  Command(key::kF9);
  EXPECT_EQ(list_.Count(), 31);
  EXPECT_EQ(Entry(22).Name, "-");
  EXPECT_EQ(Entry(23).Name, "F22");
  EXPECT_EQ(Entry(31).Name, "F30");
  EXPECT_EQ(screen_.TopIndex, 0);
  EXPECT_EQ(screen_.CursorRow, 22);
  EXPECT_EQ(ScreenText(24, 15, 24), "Comment   ");
}

TEST_F(BlockMoveTest, CommentLineInAnEmptyList) {
  Command(key::kF9);
  ASSERT_EQ(list_.Count(), 1);
  EXPECT_EQ(Entry(1).Name, "-");
  EXPECT_EQ(Entry(1).Missing, 1);
  EXPECT_EQ(Entry(1).Keep, 1);
  EXPECT_EQ(Entry(1).Date, kStart);
}

}  // namespace
