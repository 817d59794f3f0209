// The visit's history of changes, without a screen: each kind of step
// undone and redone, the steps taken back in turn to the list as loaded, a
// stay's edits as one step, renames on disk, and what a step keeps.
#include "editor/filelist/edit_history.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/filelist/block_move.h"
#include "editor/filelist/entry_flags.h"
#include "editor/filelist/sort_runs.h"
#include "tests/support/temp_dir.h"

namespace {

FileEntry Entry(const std::string& name, const std::string& description) {
  FileEntry e;
  e.Name = name;
  e.Description = description;
  e.Keep = true;
  return e;
}

AreaList ListOf(const std::vector<std::string>& names) {
  AreaList list;
  for (const std::string& n : names) list.Append(Entry(n, "d" + n));
  return list;
}

// The changes the list screen makes, each recorded as its row records it.
void Describe(AreaList& list, EditHistory& h, int32_t i, const std::string& text) {
  const FileEntry before = list.At(i);
  list.At(i).Description = text;
  h.Edited(i, before);
}

void Toggle(AreaList& list, EditHistory& h, int32_t i, void (*toggle)(FileEntry&)) {
  FileEntry before = list.At(i);
  toggle(list.At(i));
  h.Changed(i, std::move(before));
}

void Comment(AreaList& list, EditHistory& h, int32_t at) {
  list.Insert(at, CommentEntry(DateTime{}));
  h.Replaced(at, {}, 1);
}

void Sort(AreaList& list, EditHistory& h, SortMode mode) {
  const EntryOrder order = SortedOrder(list, mode);
  ApplyOrder(list, order);
  h.Reordered(order, {});
}

void BlockMove(AreaList& list, EditHistory& h, int32_t at) {
  std::vector<int32_t> tagged;
  for (int32_t i = 1; i <= list.Count(); ++i)
    if (list.At(i).Tag) tagged.push_back(i);
  h.Reordered(MoveTaggedBehind(list, at), std::move(tagged));
}

// Entry i's lines (itself and one further line) become three lines.
void ReplaceWithThree(AreaList& list, EditHistory& h, int32_t i) {
  std::vector<FileEntry> before(list.Entries.begin() + (i - 1), list.Entries.begin() + (i + 1));
  list.Entries.erase(list.Entries.begin() + (i - 1), list.Entries.begin() + (i + 1));
  list.Entries.insert(list.Entries.begin() + (i - 1),
                      {Entry("NEW", "one"), Entry("", "two"), Entry("", "three")});
  h.Replaced(i, std::move(before), 3);
}

TEST(EditHistoryTest, EachKindOfStepIsUndoneAndRedone) {
  struct Case {
    const char* what;
    void (*change)(AreaList&, EditHistory&);
    int32_t shown;                        // the entry Undo and Redo name
    void (*loaded)(AreaList&) = nullptr;  // the list as loaded, beyond its names
  };
  const Case cases[] = {
      {"a description", [](AreaList& l, EditHistory& h) { Describe(l, h, 3, "new text"); }, 3},
      {"keep", [](AreaList& l, EditHistory& h) { Toggle(l, h, 2, ToggleKeep); }, 2},
      {"move", [](AreaList& l, EditHistory& h) { Toggle(l, h, 4, [](FileEntry& e) { ToggleMove(e); }); }, 4},
      {"stamp", [](AreaList& l, EditHistory& h) { Toggle(l, h, 1, ToggleStamp); }, 1},
      {"tag", [](AreaList& l, EditHistory& h) { Toggle(l, h, 5, ToggleTag); }, 5},
      {"a comment line", [](AreaList& l, EditHistory& h) { Comment(l, h, 3); }, 3},
      {"lines that change in number", [](AreaList& l, EditHistory& h) { ReplaceWithThree(l, h, 2); }, 2},
      {"a sort", [](AreaList& l, EditHistory& h) { Sort(l, h, SortMode::Name); }, 1},
      {"a block move, its tags cleared", [](AreaList& l, EditHistory& h) { BlockMove(l, h, 5); }, 1,
       [](AreaList& l) {
         l.At(1).Tag = true;
         l.At(4).Tag = true;
         l.At(5).Tag = true;  // the anchor's own tag goes too
       }},
      {"a block move that moves nothing, only its tags cleared",
       [](AreaList& l, EditHistory& h) { BlockMove(l, h, 3); }, 4, [](AreaList& l) { l.At(4).Tag = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AreaList list = ListOf({"E", "B", "D", "A", "C"});
    if (c.loaded != nullptr) c.loaded(list);
    const AreaList loaded = list;
    EditHistory h;
    c.change(list, h);
    const AreaList changed = list;
    ASSERT_NE(list.Entries, loaded.Entries);
    EXPECT_TRUE(h.HasChanges());

    EXPECT_EQ(h.Undo(list), c.shown);
    EXPECT_EQ(list.Entries, loaded.Entries);
    EXPECT_FALSE(h.HasChanges());
    EXPECT_EQ(h.Undo(list), 0);  // nothing more

    EXPECT_EQ(h.Redo(list), c.shown);
    EXPECT_EQ(list.Entries, changed.Entries);
    EXPECT_EQ(h.Redo(list), 0);
    EXPECT_EQ(h.Undo(list), c.shown);
    EXPECT_EQ(list.Entries, loaded.Entries);
  }
}

// Many changes of every kind, then undone one by one: each undo gives the
// list as it stood before that change, and the last the list as loaded;
// redone, they come back in the same way.
TEST(EditHistoryTest, StepByStepBackToTheListAsLoadedAndForwardAgain) {
  AreaList list = ListOf({"F", "-C", "B", "E", "A", "D", "-Z", "H", "G"});
  EditHistory h;
  std::vector<std::vector<FileEntry>> states{list.Entries};
  const auto done = [&] { states.push_back(list.Entries); };
  Describe(list, h, 1, "first");
  done();
  Toggle(list, h, 3, ToggleTag);
  done();
  Toggle(list, h, 5, ToggleTag);
  done();
  Sort(list, h, SortMode::Name);
  done();
  Toggle(list, h, 2, ToggleKeep);
  done();
  Comment(list, h, 4);
  done();
  BlockMove(list, h, 8);
  done();
  ReplaceWithThree(list, h, 6);
  done();
  Sort(list, h, SortMode::Description);
  done();
  h.EndStay();
  Describe(list, h, 2, "second");
  done();

  for (size_t k = states.size() - 1; k > 0; --k) {
    EXPECT_NE(h.Undo(list), 0) << k;
    EXPECT_EQ(list.Entries, states[k - 1]) << "after undoing step " << k;
  }
  EXPECT_FALSE(h.HasChanges());
  EXPECT_EQ(h.Undo(list), 0);
  for (size_t k = 1; k < states.size(); ++k) {
    EXPECT_NE(h.Redo(list), 0) << k;
    EXPECT_EQ(list.Entries, states[k]) << "after redoing step " << k;
  }
}

TEST(EditHistoryTest, TheEditsOfOneStayAreOneStep) {
  AreaList list = ListOf({"A", "B"});
  const AreaList loaded = list;
  EditHistory h;
  Describe(list, h, 1, "one");
  Describe(list, h, 1, "one two");
  Describe(list, h, 1, "one two three");
  h.EndStay();  // the cursor leaves the row
  Describe(list, h, 1, "again");
  Describe(list, h, 2, "other row");  // another entry is another step
  Toggle(list, h, 2, ToggleStamp);
  Describe(list, h, 2, "after a command");  // a command ends the stay's step

  EXPECT_EQ(h.Undo(list), 2);
  EXPECT_EQ(list.At(2).Description, "other row");
  EXPECT_EQ(h.Undo(list), 2);
  EXPECT_EQ(h.Undo(list), 2);
  EXPECT_EQ(list.At(2).Description, "dB");
  EXPECT_EQ(h.Undo(list), 1);
  EXPECT_EQ(list.At(1).Description, "one two three");
  EXPECT_EQ(h.Undo(list), 1);
  EXPECT_EQ(list.Entries, loaded.Entries);
  EXPECT_EQ(h.Undo(list), 0);

  // An edit after an undo is a step of its own, even on the same row.
  Describe(list, h, 1, "x");
  h.Undo(list);
  Describe(list, h, 1, "y");
  Describe(list, h, 1, "yz");
  EXPECT_EQ(h.Undo(list), 1);
  EXPECT_EQ(list.At(1).Description, "dA");
}

TEST(EditHistoryTest, ANewChangeDropsWhatWasUndone) {
  AreaList list = ListOf({"A", "B"});
  EditHistory h;
  Toggle(list, h, 1, ToggleKeep);
  Toggle(list, h, 2, ToggleKeep);
  h.Undo(list);
  Toggle(list, h, 1, ToggleStamp);
  EXPECT_EQ(h.Redo(list), 0);
  EXPECT_TRUE(list.At(2).Keep);
  EXPECT_EQ(h.Undo(list), 1);
  EXPECT_EQ(h.Undo(list), 1);
  EXPECT_TRUE(list.At(1).Keep);
  EXPECT_FALSE(list.At(1).Stamp);
}

TEST(EditHistoryTest, OnlyTrailingBlanksOfADescriptionAreNoChange) {
  FileEntry a = Entry("A.ZIP", "text   ");
  FileEntry b = a;
  b.Description = "text";
  EXPECT_FALSE(EntryChanged(a, b));
  b.Description = " text";
  EXPECT_TRUE(EntryChanged(a, b));
  b = a;
  b.Tag = true;
  EXPECT_TRUE(EntryChanged(a, b));
  b = a;
  AreaList lines;
  b.Line = lines.KeepLine("A.ZIP  other");
  EXPECT_TRUE(EntryChanged(a, b));
}

class RenameHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = ListOf({"FIRST.ZIP", "OLD.ZIP"});
    list_.FileDir = dir_.path() + "/";
    WriteFile(dir_ / "OLD.ZIP", "the file");
  }
  // Renames entry 2 on disk as F6 does and records it.
  void Rename(const std::string& to) {
    FileEntry before = list_.At(2);
    ASSERT_EQ(std::rename((dir_ / std::string(before.Name.View())).c_str(), (dir_ / to).c_str()), 0);
    list_.At(2).Name = to;
    history_.Renamed(2, std::move(before), list_.At(2).Name);
  }
  TempDir dir_;
  AreaList list_;
  EditHistory history_;
};

TEST_F(RenameHistoryTest, UndoRenamesBackWhenTheOldNameIsFree) {
  Rename("NEW.ZIP");
  EXPECT_EQ(history_.Undo(list_), 2);
  EXPECT_EQ(list_.At(2).Name, "OLD.ZIP");
  EXPECT_EQ(ReadFile(dir_ / "OLD.ZIP"), "the file");
  EXPECT_FALSE(PathExists(dir_ / "NEW.ZIP"));
  EXPECT_EQ(history_.Redo(list_), 2);
  EXPECT_EQ(list_.At(2).Name, "NEW.ZIP");
  EXPECT_EQ(ReadFile(dir_ / "NEW.ZIP"), "the file");
  EXPECT_FALSE(PathExists(dir_ / "OLD.ZIP"));
}

// Another file took the old name meanwhile: the undo does nothing, and the
// step stays to be undone once the name is free again.
TEST_F(RenameHistoryTest, AnOldNameTakenRefusesTheUndo) {
  Rename("NEW.ZIP");
  WriteFile(dir_ / "OLD.ZIP", "another file");
  EXPECT_EQ(history_.Undo(list_), 0);
  EXPECT_EQ(list_.At(2).Name, "NEW.ZIP");
  EXPECT_EQ(ReadFile(dir_ / "OLD.ZIP"), "another file");
  EXPECT_EQ(ReadFile(dir_ / "NEW.ZIP"), "the file");
  EXPECT_TRUE(history_.HasChanges());
  std::remove((dir_ / "OLD.ZIP").c_str());
  EXPECT_EQ(history_.Undo(list_), 2);
  EXPECT_EQ(ReadFile(dir_ / "OLD.ZIP"), "the file");
  // And the same for the redo.
  WriteFile(dir_ / "NEW.ZIP", "in the way");
  EXPECT_EQ(history_.Redo(list_), 0);
  EXPECT_EQ(list_.At(2).Name, "OLD.ZIP");
}

TEST_F(RenameHistoryTest, AbandoningPutsEveryRenameBackNewestFirst) {
  Rename("MID.ZIP");
  Toggle(list_, history_, 1, ToggleKeep);
  Rename("LAST.ZIP");
  EXPECT_TRUE(history_.PutBackRenames(list_));
  EXPECT_EQ(ReadFile(dir_ / "OLD.ZIP"), "the file");
  EXPECT_FALSE(PathExists(dir_ / "MID.ZIP"));
  EXPECT_FALSE(PathExists(dir_ / "LAST.ZIP"));
  EXPECT_FALSE(history_.HasChanges());
  list_.At(2).Name = "OLD.ZIP";  // the list as loaded again

  // A rename undone already is not put back again; one whose old name is
  // taken cannot be.
  Rename("NEW.ZIP");
  history_.Undo(list_);
  EXPECT_TRUE(history_.PutBackRenames(list_));
  EXPECT_EQ(ReadFile(dir_ / "OLD.ZIP"), "the file");
  Rename("NEW.ZIP");
  WriteFile(dir_ / "OLD.ZIP", "another file");
  EXPECT_FALSE(history_.PutBackRenames(list_));
  EXPECT_EQ(ReadFile(dir_ / "NEW.ZIP"), "the file");
}

// What a step keeps depends on what changed, not on the list: the same
// change costs the same on a list of 10 entries and one of 65,535.
TEST(EditHistoryTest, AStepKeepsWhatChangedNotTheList) {
  const auto bytesOf = [](int32_t count) {
    AreaList list;
    for (int32_t i = 1; i <= count; ++i) list.Append(Entry("F" + std::to_string(100000 + i), "same"));
    EditHistory h;
    Describe(list, h, 5, "edited");
    Toggle(list, h, 6, ToggleKeep);
    std::swap(list.At(3), list.At(8));  // a sort that moved two entries
    EntryOrder order = UnchangedOrder(count);
    std::swap(order[2], order[7]);
    h.Reordered(order, {});
    return h.Bytes();
  };
  EXPECT_EQ(bytesOf(10), bytesOf(kMaxEntries));
}

}  // namespace
