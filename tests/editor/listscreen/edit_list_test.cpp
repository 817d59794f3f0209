// Tests of the edit loop over a list: editing, cursor and paging, flags, Ctrl-D, Ctrl-G, sort,
// rename, block move and the other commands.
#include "editor/listscreen/edit_list.h"

#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/alert_line.h"
#include "editor/listscreen/list_screen.h"
#include "editor/listscreen/sort_list.h"
#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/archive_maker.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace keycode;

// Every cell of the screen, characters and attributes.
std::string Cells() {
  std::string s;
  for (int line = 1; line <= 25; ++line)
    for (int col = 1; col <= 80; ++col) {
      s += static_cast<char>(pc::CellChar(col, line));
      s += static_cast<char>(pc::CellAttr(col, line));
    }
  return s;
}

class EditListTest : public ListTest {
 protected:
  void AddNumbered(int n) {
    for (int i = 1; i <= n; ++i) AddNames({"F" + std::to_string(i)});
  }
};

TEST_F(EditListTest, EndsWithEscOrF1) {
  AddNumbered(3);
  EXPECT_EQ(RunEdit({kEsc}), key::kEsc);
  EXPECT_EQ(RunEdit({kF1}), key::kF1);
  EXPECT_EQ(RunEdit({kDown, 'x', kF1}), key::kF1);
}

TEST_F(EditListTest, TheFirstTurnEditsEntryOneAtColumn32) {
  AddEntry({.name = "A.ZIP", .description = "alpha"});
  AddEntry({.name = "B.ZIP", .description = "beta"});
  EXPECT_EQ(RunEdit({}), std::nullopt);
  EXPECT_EQ(ScreenText(3, 32, 36), "alpha");
  EXPECT_EQ(ScreenAttr(32, 3), 0x1E);
  EXPECT_EQ(ScreenAttr(78, 3), 0x1E);
  EXPECT_EQ(ScreenAttr(31, 3), 0x0B);
  EXPECT_EQ(pc::M.cursorCol, 31);
  EXPECT_EQ(pc::M.cursorRow, 2);
  EXPECT_EQ(ScreenText(1, 1, 27), " zub - the file list editor");
  EXPECT_EQ(ScreenText(4, 1, 5), "B.ZIP");
}

TEST_F(EditListTest, EditedDescriptionIsStoredAndRepaintedInTheRowColour) {
  AddEntry({.name = "A.ZIP", .description = "alpha"});
  AddEntry({.name = "B.ZIP", .description = "beta", .keep = 0});
  EXPECT_EQ(RunEdit(Keys{kCtrlE} + Typed("New") + Keys{kDown, kCtrlE} + Typed("Gone") + Keys{kF1}), key::kF1);
  EXPECT_EQ(Entry(1).Description, "New");
  EXPECT_EQ(Entry(2).Description, "Gone");
  EXPECT_EQ(ScreenText(3, 32, 80), "New" + std::string(46, ' '));
  EXPECT_EQ(ScreenAttr(32, 3), 0x0B);
  EXPECT_EQ(ScreenAttr(78, 3), 0x0B);
  EXPECT_EQ(ScreenAttr(32, 4), 0x0C);
}

// In a description of 47 columns at most (a file found on disk, which has
// no line to hold more) the 47th character goes in; the ones after it beep
// and change nothing, and the edit of the same description goes on where
// it stands. A listed line's description goes on past its field.
TEST_F(EditListTest, TypingPastTheEndOfADescriptionBeepsAndChangesNothing) {
  const auto addFound = [&] {
    for (const char* name : {"F1", "F2"})
      AddEntry({.name = name, .description = std::string("d") + name, .listed = false});
  };
  addFound();
  const int before = pc::M.tones;
  EXPECT_EQ(RunEdit(Repeat('a', 46) + Keys{'b', 'Z', 'Y', kBackspace, 'c'}), std::nullopt);
  EXPECT_EQ(pc::M.tones - before, 2);
  EXPECT_EQ(ScreenText(3, 32, 78), std::string(46, 'a') + "c");
  EXPECT_EQ(pc::M.cursorCol, 77);  // shown on the last place
  EXPECT_EQ(screen_.CursorRow, 1);

  StartMachine();
  list_ = AreaList{};
  addFound();
  EXPECT_EQ(RunEdit(Repeat('a', 46) + Keys{'b', 'Z', kF1}), key::kF1);
  EXPECT_EQ(Entry(1).Description, std::string(46, 'a') + "b");
  EXPECT_EQ(Entry(2).Description, "dF2");

  StartMachine();
  list_ = AreaList{};
  AddNumbered(1);
  EXPECT_EQ(RunEdit(Repeat('a', 46) + Keys{'b', 'Z', kF1}), key::kF1);
  EXPECT_EQ(WideDescription(Entry(1)), std::string(46, 'a') + "bZ");
}

struct MoveCase {
  const char* what;
  int count;
  Keys keys;
  int top;
  int row;
};

// "Müller café" and the other letters whose codes the mouse's pseudo keys
// and the cursor and function keys also have: all go into the description
// being edited; the cursor stays on its row and the page does not turn.
TEST_F(EditListTest, TypedLettersStayInTheDescriptionBeingEdited) {
  AddNumbered(40);
  const std::string typed = "M\x81ller caf\x82 \x83\x84\x85\x80 \xBB\xC8\xD0\xD1";
  for (const unsigned char c : typed) pc::QueueKey(c);
  EXPECT_EQ(RunEdit({}), std::nullopt);
  EXPECT_EQ(screen_.CursorRow, 1);
  EXPECT_EQ(screen_.TopIndex, 0);
  EXPECT_EQ(ScreenText(3, 32, 32 + static_cast<int>(typed.size()) - 1), typed);
  EXPECT_EQ(ScreenText(4, 32, 34), "dF2");

  for (const unsigned char c : typed) pc::QueueKey(c);
  EXPECT_EQ(RunEdit({kF1}), key::kF1);
  EXPECT_EQ(Entry(1).Description.View(), typed);
  EXPECT_EQ(Entry(2).Description.View(), "dF2");
}

TEST_F(EditListTest, CursorAndPaging) {
  const MoveCase cases[] = {
      {"Down", 30, {kDown, kDown}, 0, 3},
      {"Enter is Down", 30, {kEnter, kEnter, kEnter}, 0, 4},
      {"Up from row 1 of a full page", 30, {kUp}, 0, 22},
      {"Down from the last row of a full page", 30, Repeat(kDown, 22), 0, 1},
      {"PgDn", 30, {kDown, kPgDn}, 22, 1},
      {"partial last page: Down stays on the last", 30, Keys{kPgDn} + Repeat(kDown, 9), 22, 8},
      {"partial last page: Up from row 1", 30, {kPgDn, kUp}, 22, 8},
      {"PgDn on the last page", 30, Keys{kPgDn, kDown, kDown, kPgDn}, 22, 3},
      {"PgDn at a page end", 44, {kPgDn, kPgDn}, 22, 1},
      {"PgUp on the first page", 30, {kDown, kDown, kPgUp}, 0, 1},
      {"PgUp", 50, {kPgDn, kPgDn, kDown, kPgUp}, 22, 1},
      {"a short list", 3, {kUp}, 0, 3},
      {"a short list, Down", 3, Repeat(kDown, 5), 0, 3},
      {"one entry", 1, {kDown, kUp, kPgDn, kPgUp}, 0, 1},
      {"mouse down and up", 30, {kMouseDown, kMouseDown, kMouseUp}, 0, 2},
      {"right button pages down", 30, {kRightButton}, 22, 1},
      {"left button pages up", 30, {kRightButton, kDown, kLeftButton}, 0, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartMachine();
    list_ = AreaList{};
    AddNumbered(c.count);
    EXPECT_EQ(RunEdit(c.keys + Keys{kEsc}), key::kEsc);
    EXPECT_EQ(screen_.TopIndex, c.top);
    EXPECT_EQ(screen_.CursorRow, c.row);
  }
}

TEST_F(EditListTest, PagingRepaintsThePage) {
  AddNumbered(30);
  RunEdit({kPgDn, kEsc});
  EXPECT_EQ(ScreenText(3, 1, 4), "F23 ");
  EXPECT_EQ(ScreenText(10, 1, 4), "F30 ");
  EXPECT_EQ(ScreenLine(11), "");
  RunEdit({kPgDn, kPgUp, kEsc});
  EXPECT_EQ(ScreenText(3, 1, 4), "F1  ");
  EXPECT_EQ(ScreenText(24, 1, 4), "F22 ");
}

TEST_F(EditListTest, FlagToggles) {
  struct Case {
    const char* what;
    EntrySpec entry;
    Keys keys;
    uint8_t keep, move, stamp;
    std::string flags;  // columns 23-31 of the row
  };
  const Case cases[] = {
      {"F2 drops", {.name = "A.ZIP"}, {kF2}, 0, 0, 0, "   D     "},
      {"F2 twice keeps", {.name = "A.ZIP"}, {kF2, kF2}, 1, 0, 0, "         "},
      {"F2 on a moved entry keeps it and clears move",
       {.name = "A.ZIP", .keep = 0, .move = 1},
       {kF2},
       1,
       0,
       0,
       "         "},
      {"F3 moves and drops", {.name = "A.ZIP"}, {kF3}, 0, 1, 0, "   D   T "},
      {"F3 twice: move clear, keep stays clear", {.name = "A.ZIP"}, {kF3, kF3}, 0, 0, 0, "   D     "},
      {"F3 refused on FILES.BBS", {.name = "FILES.BBS"}, {kF3}, 1, 0, 0, "         "},
      {"F3 refused on a missing file", {.name = "A.ZIP", .missing = 1}, {kF3}, 1, 0, 0, " M       "},
      {"F3 refused on a comment line", {.name = "-", .missing = 1}, {kF3}, 1, 0, 0, "         "},
      {"F3 allowed on FILES.RAW", {.name = "FILES.RAW"}, {kF3}, 0, 1, 0, "   D   T "},
      {"F4 stamps", {.name = "A.ZIP"}, {kF4}, 1, 0, 1, "     S   "},
      {"F4 twice", {.name = "A.ZIP"}, {kF4, kF4}, 1, 0, 0, "         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMachine();
    list_ = AreaList{};
    AddEntry(c.entry);
    EXPECT_EQ(RunEdit(c.keys + Keys{kF1}), key::kF1);
    EXPECT_EQ(Entry(1).Keep, c.keep);
    EXPECT_EQ(Entry(1).Move, c.move);
    EXPECT_EQ(Entry(1).Stamp, c.stamp);
    EXPECT_EQ(ScreenText(3, 23, 31), c.flags);
  }
}

TEST_F(EditListTest, StampShowsTheStartDateOnTheRow) {
  AddNumbered(2);
  RunEdit({kDown, kF4, kF1});
  EXPECT_EQ(ScreenText(4, 15, 22), "03/07/24");
  EXPECT_EQ(ScreenText(3, 15, 22), "11/05/23");
}

TEST_F(EditListTest, TagAndUntag) {
  AddNumbered(3);
  EXPECT_EQ(RunEdit({kDown, kF7, kF1}), key::kF1);
  EXPECT_EQ(screen_.TagCount, 1);
  EXPECT_EQ(Entry(2).Tag, 1);
  EXPECT_EQ(pc::CellChar(79, 4), 0xAE);
  EXPECT_EQ(ScreenAttr(79, 4), 0x0E);

  // A new edit starts counting from 0; the tag itself stays on the entry.
  EXPECT_EQ(RunEdit({kF7, kF7, kF1}), key::kF1);
  EXPECT_EQ(screen_.TagCount, 0);
  EXPECT_EQ(Entry(1).Tag, 0);
  EXPECT_EQ(pc::CellChar(79, 3), ' ');
  EXPECT_EQ(ScreenAttr(79, 3), 0x0E);
}

TEST_F(EditListTest, DuplicateAboveAdvancesTheDiskNumber) {
  AddEntry({.name = "A.ZIP", .description = "Utilities [9/12] disk"});
  AddEntry({.name = "B.ZIP", .description = "something else", .keep = 0, .tag = 1});
  EXPECT_EQ(RunEdit({kCtrlD, kDown, kCtrlD, kF1}), key::kF1);
  EXPECT_EQ(Entry(1).Description, "Utilities [9/12] disk");  // refused on entry 1
  EXPECT_EQ(Entry(2).Description, "Utilities [10/12] disk");
  EXPECT_EQ(Entry(2).Keep, 0);
  EXPECT_EQ(Entry(2).Tag, 1);
  EXPECT_EQ(Entry(2).Name, "B.ZIP");
  EXPECT_EQ(ScreenText(4, 32, 53), "Utilities [10/12] disk");
  EXPECT_EQ(ScreenAttr(32, 4), 0x0C);
}

TEST_F(EditListTest, DuplicateAboveCrossesPages) {
  AddNumbered(23);
  list_.At(22).Description = "Disk [3/5]";
  RunEdit({kPgDn, kCtrlD, kF1});
  EXPECT_EQ(Entry(23).Description, "Disk [4/5]");
}

std::string Gif(unsigned width, unsigned height, uint8_t packed) {
  std::string b = "GIF89a";
  for (unsigned v : {width, height}) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  }
  b += static_cast<char>(packed);
  b.resize(64, '\0');
  return b;
}

TEST_F(EditListTest, CtrlGOnPresentGifFilesOnly) {
  TempDir dir;
  list_.FileDir = dir.path() + "/";
  for (const char* f : {"SUNSET.GIF", "LOWER.GIF", "GONE.GIF", "PIC.TXT"})
    WriteFile(dir / f, Gif(640, 480, 7));
  AddEntry({.name = "SUNSET.GIF", .description = "Sunset"});
  AddEntry({.name = "LOWER.gif", .description = "lower"});
  AddEntry({.name = "GONE.GIF", .description = "gone", .missing = 1});
  AddEntry({.name = "PIC.TXT", .description = "text"});
  AddEntry({.name = "-", .description = "comment", .missing = 1});
  RunEdit({kCtrlG, kDown, kCtrlG, kDown, kCtrlG, kDown, kCtrlG, kDown, kCtrlG, kF1});
  EXPECT_EQ(Entry(1).Description, "640x480x256 Sunset");
  EXPECT_EQ(ScreenText(3, 32, 49), "640x480x256 Sunset");
  EXPECT_EQ(Entry(2).Description, "640x480x256 lower");  // .gif in any letter case
  EXPECT_EQ(Entry(3).Description, "gone");
  EXPECT_EQ(Entry(4).Description, "text");
  EXPECT_EQ(Entry(5).Description, "comment");
}

TEST_F(EditListTest, CtrlGOnAnArchiveShowsItsLinesWithTheCursorOnTheFile) {
  TempDir dir;
  list_.FileDir = dir.path() + "/";
  WriteFile(dir / "TOOL.ZIP",
            MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "Tool 2.0\r\nsecond\r\nthird"}}));
  AddEntry({.name = "TOOL.ZIP", .description = "old"});
  AddEntry({.name = "NEXT.ZIP", .description = "next"});
  FileEntry continuation{};
  continuation.FromLine = 1;
  continuation.Line = list_.KeepLine("\t| old continuation");
  continuation.Missing = 1;
  list_.Insert(2, continuation);
  EXPECT_EQ(RunEdit({kDown, kCtrlG}), std::nullopt);  // given on the continuation line
  EXPECT_EQ(screen_.CursorRow, 1);
  ASSERT_EQ(list_.Count(), 4);
  EXPECT_EQ(Entry(1).Description, "Tool 2.0");
  EXPECT_EQ(Entry(2).Description, "second");
  EXPECT_EQ(Entry(3).Description, "third");
  EXPECT_EQ(Entry(4).Name, "NEXT.ZIP");
  EXPECT_EQ(ScreenText(3, 32, 39), "Tool 2.0");
  EXPECT_NE(ScreenLine(5).find("third"), std::string::npos);
  EXPECT_NE(ScreenLine(6).find("NEXT.ZIP"), std::string::npos);
  EXPECT_EQ(pc::M.tones, 0);
}

// A new file (found on disk unlisted) that is described stays in the list:
// its D goes as the edit ends, and undo gives it back with the text. A
// dropped listed file, a new file flagged for moving, or an edit that
// changes nothing keep their flags.
TEST_F(EditListTest, DescribingANewFileKeepsIt) {
  TempDir dir;
  list_.FileDir = dir.path() + "/";
  WriteFile(dir / "NEW.GIF", Gif(640, 480, 7));
  AddEntry({.name = "ABOVE.ZIP", .description = "Disk [1/2]"});
  const std::string none = "*** No Description! ***";
  struct Case {
    const char* what;
    EntrySpec entry;
    Keys keys;
    bool kept;
  };
  const Case cases[] = {
      {"typed",
       {.name = "NEW.ZIP", .description = none, .keep = 0, .listed = 0},
       Keys{kCtrlE} + Typed("A tool"),
       1},
      {"Ctrl-D", {.name = "NEW.ZIP", .description = none, .keep = 0, .listed = 0}, Keys{kCtrlD}, 1},
      {"Ctrl-G", {.name = "NEW.GIF", .description = none, .keep = 0, .listed = 0}, Keys{kCtrlG}, 1},
      {"left alone", {.name = "NEW.ZIP", .description = none, .keep = 0, .listed = 0}, Keys{kEnd}, 0},
      {"listed, dropped", {.name = "OLD.ZIP", .description = "old", .keep = 0}, Typed("x"), 0},
      {"moved", {.name = "NEW.ZIP", .description = none, .keep = 0, .move = 1, .listed = 0}, Typed("x"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.Entries.resize(1);
    AddEntry(c.entry);
    RunEdit(Keys{kDown} + c.keys + Keys{kUp});
    EXPECT_EQ(Entry(2).Keep, c.kept);
    EXPECT_EQ(ScreenText(4, 26, 26), c.kept ? " " : "D");
    EXPECT_EQ(Entry(2).Move, c.entry.move);
  }
  // Undo gives the D back with the placeholder.
  list_.Entries.resize(1);
  AddEntry({.name = "NEW.ZIP", .description = none, .keep = 0, .listed = 0});
  RunEdit(Keys{kDown, kCtrlE} + Typed("A tool") + Keys{kUp, kCtrlZ});
  EXPECT_EQ(Entry(2).Description, none);
  EXPECT_FALSE(Entry(2).Keep);
  EXPECT_EQ(ScreenText(4, 26, 26), "D");
}

// A read-only file is there but cannot be deleted, moved, stamped or
// renamed: each key that would do it beeps and says why on line 2.
TEST_F(EditListTest, ReadOnlyFilesRefuseWhatTheyCannotDoAndSayWhy) {
  AddEntry({.name = "CDROM.ZIP", .description = "on a CD"});
  list_.At(1).ReadOnly = true;
  struct Case {
    uint8_t key;
    const char* why;
  };
  for (const Case& c : {Case{kF2, "DELETE"}, Case{kF3, "MOVE"}, Case{kF4, "STAMP"}, Case{kF6, "RENAME"}}) {
    SCOPED_TRACE(c.why);
    const int tones = pc::M.tones;
    RunEdit({c.key});
    EXPECT_EQ(pc::M.tones - tones, 1);
    EXPECT_EQ(ScreenText(2, 1, 80),
              std::string(SpacedAlertText(std::string("CDROM.ZIP IS READ-ONLY: CANNOT ") + c.why).View()));
    const FileEntry& e = Entry(1);
    EXPECT_TRUE(e.Keep && !e.Move && !e.Stamp);
    EXPECT_EQ(e.Name, "CDROM.ZIP");
  }
  // An unlisted read-only file may still be kept: F2 turns keep on.
  AddEntry({.name = "NEW.ZIP", .description = "new", .keep = 0, .listed = 0});
  list_.At(2).ReadOnly = true;
  RunEdit({kDown, kF2});
  EXPECT_TRUE(Entry(2).Keep);
}

TEST_F(EditListTest, SortThenTheLaterTestsSeeThePromptsKey) {
  struct Case {
    const char* what;
    Keys keys;
    Key result;
    std::string names;
    int tagged;  // the entry tagged, 0 for none
    int row = 1;
  };
  // Esc then Y: leaving, the changes abandoned.
  const Case cases[] = {
      {"Esc at the prompt calls the sort off; Esc leaves the list unchanged",
       {kDown, kF5, kEsc, kEsc},
       key::kEsc,
       "C A B",
       0,
       2},
      {"F1 at the prompt sorts and saves", {kF5, kF1}, key::kF1, "A B C", 0},
      {"F7 at the prompt tags the new first entry",
       {kDown, kDown, kF5, kF7, kEsc, 'y'},
       key::kEsc,
       "A B C",
       1},
      {"Down at the prompt is not a cursor move", {kF5, kDown, kEsc, 'y'}, key::kEsc, "A B C", 0},
      {"an answer sorts by description", {kF5, 'd', kEsc, 'y'}, key::kEsc, "B C A", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMachine();
    list_ = AreaList{};
    AddEntry({.name = "C", .description = "2"});
    AddEntry({.name = "A", .description = "3"});
    AddEntry({.name = "B", .description = "1"});
    EXPECT_EQ(RunEdit(c.keys), c.result);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(screen_.TopIndex, 0);
    EXPECT_EQ(screen_.CursorRow, c.row);
    EXPECT_EQ(pc::QueuedEvents(), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Entry(i).Tag, i == c.tagged ? 1 : 0) << i;
  }
}

TEST_F(EditListTest, SortRepaintsTheList) {
  AddNumbered(30);
  list_.At(30).Name = "A";
  RunEdit({kPgDn, kF5, kEnter, kF1});
  EXPECT_EQ(screen_.TopIndex, 0);
  EXPECT_EQ(ScreenText(3, 1, 2), "A ");
  EXPECT_EQ(ScreenText(2, 1, 12), "  F1=Save F2");
}

class RenameTest : public EditListTest {
 protected:
  void SetUp() override {
    EditListTest::SetUp();
    list_.FileDir = dir.path() + "/";
    WriteFile(dir / "OLD.ZIP", "old");
    WriteFile(dir / "TAKEN.ZIP", "taken");
    AddEntry({.name = "FIRST.ZIP", .description = "first"});
    AddEntry({.name = "OLD.ZIP", .description = "old one"});
  }
  // Renames entry 2 to `name`, ending the name edit with `end`; F1 ends the
  // edit loop.
  std::optional<Key> Rename(const std::string& name, uint8_t end) {
    return RunEdit(Keys{kDown, kF6, kCtrlE} + Typed(name) + Keys{end, kF1});
  }
  TempDir dir;
};

TEST_F(RenameTest, EndedWithF7RenamesOnDiskAsTypedAndTags) {
  EXPECT_EQ(Rename("new.zip", kF7), key::kF1);
  EXPECT_EQ(Entry(2).Name, "new.zip");
  EXPECT_EQ(Entry(2).Tag, 1);
  EXPECT_EQ(screen_.TagCount, 1);
  EXPECT_EQ(ReadFile(dir / "new.zip"), "old");
  EXPECT_FALSE(PathExists(dir / "OLD.ZIP"));
  EXPECT_FALSE(PathExists(dir / "NEW.ZIP"));
  EXPECT_EQ(ScreenText(4, 1, 14), "new.zip       ");
  EXPECT_EQ(pc::CellChar(79, 4), 0xAE);
}

TEST_F(RenameTest, ARenameMayChangeOnlyTheLetterCase) {
  EXPECT_EQ(Rename("Old.zip", kEnter), key::kF1);
  EXPECT_EQ(Entry(2).Name, "Old.zip");
  EXPECT_EQ(ReadFile(dir / "Old.zip"), "old");
  EXPECT_FALSE(PathExists(dir / "OLD.ZIP"));
}

// Esc in the name field calls the rename off and stays in the list; with
// nothing changed, the next Esc leaves at once.
TEST_F(RenameTest, EscInTheNameFieldRenamesNothing) {
  EXPECT_EQ(RunEdit(Keys{kDown, kF6, kCtrlE} + Typed("NEW.ZIP") + Keys{kEsc}), std::nullopt);
  EXPECT_EQ(Entry(2).Name, "OLD.ZIP");
  EXPECT_TRUE(PathExists(dir / "OLD.ZIP"));
  EXPECT_FALSE(PathExists(dir / "NEW.ZIP"));
  EXPECT_EQ(ScreenText(4, 1, 14), "OLD.ZIP       ");
  EXPECT_EQ(ScreenText(2, 3, 9), "F1=Save");
  EXPECT_EQ(screen_.CursorRow, 2);
  EXPECT_EQ(RunEdit(Keys{kDown, kF6, kCtrlE} + Typed("NEW.ZIP") + Keys{kEsc, kEsc}), key::kEsc);
  EXPECT_FALSE(PathExists(dir / "NEW.ZIP"));
}

TEST_F(RenameTest, FailedRenameChangesNothing) {
  for (const char* name : {"TAKEN.ZIP", "", "BAD NAME", "..", "SUB\\X.ZIP", "A:B", "TOOLONGNAME"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Rename(name, kEnter), key::kF1);
    EXPECT_EQ(Entry(2).Name, "OLD.ZIP");
    EXPECT_EQ(ReadFile(dir / "OLD.ZIP"), "old");
    EXPECT_EQ(ReadFile(dir / "TAKEN.ZIP"), "taken");
    EXPECT_EQ(ScreenText(4, 1, 14), "OLD.ZIP       ");
  }
}

TEST_F(RenameTest, NameThatIsNotAPlainFileNameIsNeverRenamed) {
  MakeDirs(dir / "SUB");
  WriteFile(dir / "SUB/A.ZIP", "a");
  list_.At(2).Name = "SUB\\A.ZIP";
  EXPECT_EQ(Rename("B.ZIP", kEnter), key::kF1);
  EXPECT_EQ(Entry(2).Name, "SUB\\A.ZIP");
  EXPECT_TRUE(PathExists(dir / "SUB/A.ZIP"));
  EXPECT_FALSE(PathExists(dir / "B.ZIP"));
}

TEST_F(RenameTest, NameIsEditedOnItsRow) {
  EXPECT_EQ(RunEdit({kDown, kF6, kEnd, 'X'}), std::nullopt);
  EXPECT_EQ(ScreenText(4, 1, 12), "OLD.ZIPX    ");
  EXPECT_EQ(ScreenAttr(1, 4), 0x1E);
  EXPECT_EQ(ScreenAttr(12, 4), 0x1E);
  EXPECT_EQ(ScreenAttr(13, 4), 0x0B);
}

TEST_F(RenameTest, SortThenRenameActsOnTheFirstEntry) {
  list_.At(1).Name = "ZZZ.ZIP";
  WriteFile(dir / "ZZZ.ZIP", "z");
  EXPECT_EQ(RunEdit(Keys{kDown, kF5, kF6, kCtrlE} + Typed("AAA.ZIP") + Keys{kF1}), key::kF1);
  EXPECT_EQ(Names(), "AAA.ZIP ZZZ.ZIP");
  EXPECT_EQ(ReadFile(dir / "AAA.ZIP"), "old");
}

// Under the long-name rule F6 edits names of up to 255 bytes in a field as
// wide as the row, which scrolls sideways along a longer name.
class LongNameRenameTest : public RenameTest {
 protected:
  void SetUp() override {
    dos::SetNameRule(dos::NameRule::Long);
    RenameTest::SetUp();
  }
  void TearDown() override {
    RenameTest::TearDown();
    dos::SetNameRule(dos::NameRule::Dos);
  }
  // 200 bytes: words and blanks, each place told apart by its number.
  static std::string LongName() {
    std::string name;
    for (int i = 1; name.size() < 196; ++i) name += "part " + std::to_string(i) + " ";
    name.resize(196);
    return name + ".zip";
  }
};

TEST_F(LongNameRenameTest, ANameOf200BytesIsTypedAlongTheRowAndRenamedToAndBack) {
  const std::string name = LongName();
  // While it is typed the field shows the name's end, a mark at its left
  // edge for the start scrolled off.
  EXPECT_EQ(RunEdit(Keys{kDown, kF6, kCtrlE} + Typed(name)), std::nullopt);
  const std::string row = ScreenText(4);
  EXPECT_EQ(row[0], '\x1B') << row;
  EXPECT_NE(row.find(name.substr(name.size() - 70)), std::string::npos) << row;

  EXPECT_EQ(Rename(name, kEnter), key::kF1);
  EXPECT_EQ(Entry(2).Name, name);
  EXPECT_EQ(ReadFile(dir / name), "old");
  EXPECT_FALSE(PathExists(dir / "OLD.ZIP"));
  // Home and End reach both ends of the name; back to a DOS name.
  EXPECT_EQ(RunEdit(Keys{kDown, kF6, kEnd, kHome, kCtrlE} + Typed("OLD.ZIP") + Keys{kEnter, kF1}), key::kF1);
  EXPECT_EQ(Entry(2).Name, "OLD.ZIP");
  EXPECT_EQ(ReadFile(dir / "OLD.ZIP"), "old");
  EXPECT_FALSE(PathExists(dir / name));
}

// The rules of every rename stand for a long name: never over another
// file, whatever its letter case; never a name a list cannot hold.
TEST_F(LongNameRenameTest, ALongNameTakenOrThatAListCannotHoldIsRefused) {
  const std::string taken = LongName();
  WriteFile(dir / taken, "taken");
  std::string otherCase = taken;
  otherCase[0] = 'P';
  for (const std::string& name :
       {otherCase, "\"" + taken.substr(0, 100), taken.substr(0, 100) + "\" x.zip"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Rename(name, kEnter), key::kF1);
    EXPECT_EQ(Entry(2).Name, "OLD.ZIP");
    EXPECT_EQ(ReadFile(dir / "OLD.ZIP"), "old");
    EXPECT_EQ(ReadFile(dir / taken), "taken");
  }
}

TEST_F(EditListTest, BlockMoveByKeys) {
  AddNames({"A", "B", "C", "D", "E", "F", "G", "H"});
  // Tag A, C, F and H, then move them behind E.
  const Keys keys = {kF7,   kDown, kDown, kF7, kDown, kDown, kDown, kF7,
                     kDown, kDown, kF7,   kUp, kUp,   kUp,   kF8,   kF1};
  EXPECT_EQ(RunEdit(keys), key::kF1);
  EXPECT_EQ(Names(), "B D E F H C A G");
  EXPECT_EQ(screen_.TagCount, 0);
  EXPECT_EQ(screen_.CursorRow, 1);
  EXPECT_EQ(pc::CellChar(79, 3), ' ');
}

TEST_F(EditListTest, BlockMoveWithoutTagsIsRefused) {
  AddNumbered(30);
  EXPECT_EQ(RunEdit({kPgDn, kDown, kF8, kEsc}), key::kEsc);
  EXPECT_EQ(screen_.TopIndex, 22);
  EXPECT_EQ(screen_.CursorRow, 2);
  EXPECT_EQ(Entry(1).Name, "F1");
}

TEST_F(EditListTest, CommentLineAndTheFullList) {
  AddNumbered(3);
  EXPECT_EQ(RunEdit({kDown, kF9, kF1}), key::kF1);
  EXPECT_EQ(Names(), "F1 - F2 F3");
  EXPECT_EQ(screen_.CursorRow, 2);

  list_ = AreaList{};
  for (int i = 1; i <= kMaxEntries; ++i) AddEntry({.name = "F" + std::to_string(i)});
  EXPECT_EQ(RunEdit({kF9, kEsc}), key::kEsc);
  EXPECT_EQ(list_.Count(), kMaxEntries);
  EXPECT_EQ(Entry(1).Name, "F1");
}

TEST_F(EditListTest, TheCommandsWorkAtTheEndOfTheLongestList) {
  for (int i = 1; i <= kMaxEntries - 1; ++i)
    AddEntry({.name = "F" + std::to_string(i), .description = "[1/2]"});
  const int pages = (kMaxEntries - 1) / 22;  // full pages before the last one
  // F7 on the first entry; to the last page and its last row; Ctrl-D there,
  // F9 above it, and F8 behind it.
  const Keys keys = Keys{kF7} + Repeat(kPgDn, pages) + Repeat(kDown, (kMaxEntries - 1) % 22 - 1) +
                    Keys{kCtrlD, kF9, kDown, kF8, kF1};
  EXPECT_EQ(RunEdit(keys), key::kF1);
  ASSERT_EQ(list_.Count(), kMaxEntries);
  EXPECT_EQ(Entry(1).Name, "F2");
  EXPECT_EQ(Entry(kMaxEntries - 3).Name, "F65533");
  EXPECT_EQ(Entry(kMaxEntries - 2).Name, "-");
  EXPECT_EQ(Entry(kMaxEntries - 1).Name, "F65534");
  EXPECT_EQ(Entry(kMaxEntries - 1).Description, "[2/2]");
  EXPECT_EQ(Entry(kMaxEntries).Name, "F1");
  EXPECT_EQ(Entry(kMaxEntries).Tag, 0);
  EXPECT_EQ(screen_.TagCount, 0);
  EXPECT_EQ(screen_.TopIndex, 0);
}

TEST_F(EditListTest, HelpWindowTexts) {
  AddNumbered(3);
  EXPECT_EQ(RunEdit({kF10}), std::nullopt);  // waiting in the help window
  EXPECT_EQ(ScreenText(5, 35, 45), "Quick Help!");
  EXPECT_EQ(ScreenAttr(35, 5), 0x1F);
  const char* keys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ScreenText(7 + i, 6, 8), std::string(" ") + keys[i]);
  EXPECT_EQ(ScreenText(16, 6, 8), "F10");
  EXPECT_EQ(ScreenAttr(7, 7), 0x1E);
  EXPECT_EQ(ScreenAttr(6, 16), 0x1E);

  EXPECT_EQ(ScreenText(7, 10, 63), "Save all changes" + std::string(17, ' ') + "Esc Abort All changes");
  EXPECT_EQ(ScreenText(8, 10, 73),
            "Toggle Delete-from-List" + std::string(10, ' ') + " ^D Duplicate above description");
  EXPECT_EQ(ScreenText(9, 10, 71),
            "Toggle Move-to-new-file-area" + std::string(5, ' ') + " ^G GIF header or FILE_ID.DIZ");
  EXPECT_EQ(ScreenText(10, 10, 58), "Toggle System-Date-Stamp" + std::string(9, ' ') + " ^X Clear to EOL");
  EXPECT_EQ(ScreenText(11, 10, 67),
            "Sort by Name, Date, or Desc." + std::string(5, ' ') + " ^C Restore original line");
  EXPECT_EQ(ScreenAttr(10, 7), 0x1B);
  EXPECT_EQ(ScreenAttr(47, 7), 0x1B);
  EXPECT_EQ(ScreenAttr(43, 7), 0x1E);
  EXPECT_EQ(ScreenAttr(45, 11), 0x1E);
  EXPECT_EQ(ScreenText(12, 10, 32), "Rename the current file");
  EXPECT_EQ(ScreenText(13, 10, 34), "Tag a file for Block-Move");
  EXPECT_EQ(ScreenText(14, 10, 36), "Move Tagged files to cursor");
  EXPECT_EQ(ScreenText(15, 10, 30), "Insert a Comment line");
  EXPECT_EQ(ScreenText(16, 10, 31), "This Quick-Help screen");
  EXPECT_EQ(ScreenText(17, 43, 72), " ^Z Undo (also Alt-Backspace) ");
  EXPECT_EQ(ScreenText(18, 43, 51), " ^Y Redo ");
  EXPECT_EQ(ScreenAttr(44, 17), 0x1E);
  EXPECT_EQ(ScreenAttr(47, 18), 0x1B);
  EXPECT_EQ(ScreenText(14, 43, 72), "All other special keys work as");
  EXPECT_EQ(ScreenText(15, 43, 74), "expected.  Mouse support is only");
  EXPECT_EQ(ScreenText(16, 43, 64), "minimal at this point.");
  EXPECT_EQ(ScreenAttr(43, 14), 0x1A);
  EXPECT_EQ(ScreenText(20, 29, 51), ">>>Any Key Continues<<<");
  EXPECT_EQ(ScreenAttr(29, 20), 0x4E);
  // Double lines top and bottom, single at the sides, a shadow left and below.
  EXPECT_EQ(pc::CellChar(40, 4), 0xCD);
  EXPECT_EQ(pc::CellChar(40, 22), 0xCD);
  EXPECT_EQ(pc::CellChar(4, 12), 0xB3);
  EXPECT_EQ(pc::CellChar(76, 12), 0xB3);
  EXPECT_EQ(pc::CellChar(3, 12), 0xDB);
  EXPECT_EQ(pc::CellChar(40, 23), 0xDB);
}

TEST_F(EditListTest, HelpWindowRestoresTheScreen) {
  AddNumbered(30);
  RunEdit({kDown, kEsc});
  const std::string without = Cells();

  StartMachine();
  RunEdit({kDown, kF10, 'q', kEsc});
  EXPECT_EQ(Cells(), without);
  EXPECT_EQ(Entry(2).Description, "dF2");  // the key closing the help is not typed
  EXPECT_EQ(screen_.CursorRow, 2);
}

TEST_F(EditListTest, EmptyList) {
  EXPECT_EQ(RunEdit({}), std::nullopt);
  EXPECT_EQ(ScreenText(1, 1, 27), " zub - the file list editor");
  EXPECT_EQ(ScreenText(2, 3, 9), "F1=Save");
  for (int line = 3; line <= 25; ++line) EXPECT_EQ(ScreenLine(line), "") << line;
  EXPECT_EQ(pc::M.cursorCol, 31);
  EXPECT_EQ(pc::M.cursorRow, 2);

  // Typing goes nowhere and every command but F9, F1 and Esc is refused.
  const Keys refused = Typed("text") + Keys{kDown, kUp,    kPgDn, kPgUp,  kCtrlD, kCtrlG, kF2,  kF3, kF4,
                                            kF5,   kEnter, kF6,   kEnter, kF7,    kF8,    kF10, kEsc};
  EXPECT_EQ(RunEdit(refused), key::kEsc);
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(screen_.TagCount, 0);
  EXPECT_EQ(screen_.TopIndex, 0);
  EXPECT_EQ(screen_.CursorRow, 1);
  EXPECT_EQ(ScreenText(2, 3, 9), "F1=Save");
  for (int line = 3; line <= 25; ++line) EXPECT_EQ(ScreenLine(line), "") << line;

  EXPECT_EQ(RunEdit(Keys{kF9} + Typed("Archives") + Keys{kF1}), key::kF1);
  ASSERT_EQ(list_.Count(), 1);
  EXPECT_EQ(Entry(1).Name, "-");
  EXPECT_EQ(Entry(1).Description, "Archives");
  EXPECT_EQ(ScreenText(3, 1, 39), "-             Comment          Archives");
}

}  // namespace
