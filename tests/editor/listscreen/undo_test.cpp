// Undo and redo in the list, Esc that asks when the visit changed the list,
// and the keys and mouse actions that change nothing: through the edit loop,
// as a sysop presses the keys.
#include <cstdio>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "editor/listscreen/edit_list.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/archive_maker.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace keycode;

// In these scripts 0 stands for Alt-Backspace (its scan code 14).
constexpr uint8_t kAltBackspace = 0;
void Queue(const Keys& keys) {
  for (const uint8_t k : keys) {
    if (k == kAltBackspace) {
      pc::QueueScan(14);
    } else {
      QueueCode(k);
    }
  }
}

const std::string kQuestion = " Abandon all changes? > ";

std::string Gif(unsigned width, unsigned height) {
  std::string b = "GIF89a";
  for (unsigned v : {width, height}) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
  }
  b += static_cast<char>(7);
  b.resize(64, '\0');
  return b;
}

// A list of five files on disk: an archive with a FILE_ID.DIZ of three
// lines, two plain files, a picture and one more.
class UndoTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    Load();
  }
  void Load() {
    StartMachine();
    for (const char* gone : {"R.ZIP", "A.ZIP", "B.ZIP", "P.GIF", "C.ZIP", "D.ZIP"})
      std::remove((dir / gone).c_str());
    WriteFile(dir / "A.ZIP", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "Tool 2.0\r\nsecond\r\nthird"}}));
    for (const char* name : {"B.ZIP", "C.ZIP", "D.ZIP"}) WriteFile(dir / name, name);
    WriteFile(dir / "P.GIF", Gif(640, 480));
    list_ = AreaList{};
    list_.FileDir = dir.path() + "/";
    AddEntry({.name = "A.ZIP", .description = "Disk [1/3] tool"});
    AddEntry({.name = "B.ZIP", .description = "zebra second"});
    AddEntry({.name = "P.GIF", .description = "picture"});
    AddEntry({.name = "C.ZIP", .description = "apple third", .keep = 0});
    AddEntry({.name = "D.ZIP", .description = "mango fourth"});
  }
  // Runs the edit loop on a script (0: Alt-Backspace); the key that ended
  // it, none when the script ran out first.
  std::optional<Key> Run(const Keys& keys) {
    Queue(keys);
    return RunEdit({});
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const char* name : {"A.ZIP", "B.ZIP", "P.GIF", "C.ZIP", "D.ZIP", "R.ZIP"})
      if (PathExists(dir / name)) names.push_back(name);
    return names;
  }
  int Tags() const {
    int n = 0;
    for (const FileEntry& e : list_.Entries) n += e.Tag ? 1 : 0;
    return n;
  }
  TempDir dir;
};

// Each kind of change, undone step by step back to the list as loaded (by
// Ctrl-Z and by Alt-Backspace), after which Esc leaves at once; and redone
// by Ctrl-Y to the list as changed.
TEST_F(UndoTest, EveryKindOfChangeIsUndoneAndRedone) {
  struct Case {
    const char* what;
    Keys change;  // from the first row
    int steps;
  };
  const Case cases[] = {
      {"typing a description", Typed("New"), 1},
      {"Ctrl-E", {kCtrlE}, 1},
      {"Ctrl-X", {kRight, kRight, kCtrlX}, 1},
      {"typing, Ctrl-X and Ctrl-E on one row, with F10 between: one stay",
       Typed("ab") + Keys{kF10, 'x', kCtrlX, kCtrlE}, 1},
      {"Ctrl-D", {kDown, kCtrlD}, 1},
      {"Ctrl-G on an archive: its lines", {kCtrlG}, 1},
      {"Ctrl-G on a picture", {kDown, kDown, kCtrlG}, 1},
      {"F2", {kF2}, 1},
      {"F2 on a dropped file", {kDown, kDown, kDown, kF2}, 1},
      {"F3", {kF3}, 1},
      {"F4", {kF4}, 1},
      {"F7", {kF7}, 1},
      {"F9", {kDown, kF9}, 1},
      {"F7 twice and F8", {kF7, kDown, kDown, kF7, kDown, kDown, kF8}, 3},
      {"F5 by description", {kDown, kF5, 'd'}, 1},
      {"F6: the file renamed", Keys{kF6, kCtrlE} + Typed("R.ZIP") + Keys{kEnter}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    // Copies of the list, which keep the lines its entries read after the
    // list is loaded anew.
    const AreaList loadedList = list_;
    const std::vector<FileEntry>& loaded = loadedList.Entries;
    const std::vector<std::string> files = Files();
    ASSERT_EQ(Run(c.change + Keys{kF1}), key::kF1);
    const AreaList changedList = list_;
    const std::vector<FileEntry>& changed = changedList.Entries;
    const std::vector<std::string> changedFiles = Files();
    ASSERT_NE(changed, loaded);

    for (const uint8_t undo : {kCtrlZ, kAltBackspace}) {
      Load();
      const int before = pc::M.tones;
      EXPECT_EQ(Run(c.change + Repeat(undo, c.steps) + Keys{kEsc}), key::kEsc);
      EXPECT_EQ(pc::QueuedEvents(), 0);
      EXPECT_EQ(list_.Entries, loaded);
      EXPECT_EQ(Files(), files);
      EXPECT_EQ(screen_.TagCount, 0);
      EXPECT_EQ(pc::M.tones, before);
    }

    Load();
    EXPECT_EQ(Run(c.change + Repeat(kCtrlZ, c.steps) + Repeat(kCtrlY, c.steps) + Keys{kF1}), key::kF1);
    EXPECT_EQ(list_.Entries, changed);
    EXPECT_EQ(Files(), changedFiles);
    EXPECT_EQ(screen_.TagCount, Tags());
  }
}

TEST_F(UndoTest, NothingToUndoOrRedoBeeps) {
  const int before = pc::M.tones;
  EXPECT_EQ(Run({kCtrlZ, kCtrlY, kF2, kCtrlY, kCtrlZ, kCtrlZ, kEsc}), key::kEsc);
  EXPECT_EQ(pc::M.tones - before, 4);
  EXPECT_TRUE(Entry(1).Keep);
  // Ctrl-C restores what the field edit typed: no change, nothing to undo.
  EXPECT_EQ(Run(Typed("xy") + Keys{kCtrlC, kCtrlZ, kEsc}), key::kEsc);
  EXPECT_EQ(pc::M.tones - before, 5);
  EXPECT_EQ(Entry(1).Description, "Disk [1/3] tool");
}

// Each stay on a row is one step, however many field edits and commands
// that change nothing it holds; leaving the row ends it.
TEST_F(UndoTest, EachStayOnARowIsOneStep) {
  EXPECT_EQ(Run(Keys{kCtrlE} + Typed("one") + Keys{kF10, ' ', kEnd} + Typed("two") + Keys{kDown} +
                Typed("B") + Keys{kUp} + Typed("Z") + Keys{kCtrlZ}),
            std::nullopt);
  EXPECT_EQ(Entry(1).Description, "onetwo");
  EXPECT_EQ(Entry(2).Description, "Bebra second");
  GoOnEdit({kCtrlZ});
  EXPECT_EQ(Entry(2).Description, "zebra second");
  EXPECT_EQ(screen_.CursorRow, 2);
  GoOnEdit({kCtrlZ});
  EXPECT_EQ(Entry(1).Description, "Disk [1/3] tool");
  EXPECT_EQ(screen_.CursorRow, 1);
  EXPECT_EQ(GoOnEdit({kEsc}), key::kEsc);
}

// The cursor goes to the change undone or redone, on its page.
TEST_F(UndoTest, TheCursorGoesToTheChange) {
  list_ = AreaList{};
  for (int i = 1; i <= 60; ++i) AddEntry({.name = "F" + std::to_string(i), .description = "d"});
  EXPECT_EQ(Run(Keys{kPgDn, kPgDn, kDown, kDown, kF2, kPgUp, kPgUp, kCtrlZ}), std::nullopt);
  EXPECT_EQ(screen_.TopIndex, 44);
  EXPECT_EQ(screen_.CursorRow, 3);
  EXPECT_EQ(ScreenText(5, 1, 3), "F47");
  EXPECT_TRUE(Entry(47).Keep);
  GoOnEdit({kPgUp, kPgUp, kCtrlY});
  EXPECT_EQ(screen_.TopIndex, 44);
  EXPECT_EQ(screen_.CursorRow, 3);
  EXPECT_FALSE(Entry(47).Keep);
  EXPECT_EQ(ScreenText(5, 26, 26), "D");
}

// Ctrl-Z that ends the name of F6 or the answer of F5 undoes what it ended.
TEST_F(UndoTest, CtrlZEndingANameOrTheSortsAnswerUndoesIt) {
  EXPECT_EQ(Run(Keys{kF6, kCtrlE} + Typed("R.ZIP") + Keys{kCtrlZ, kDown, kF5, 'd', kF5, kCtrlZ, kEsc, 'y'}),
            key::kEsc);
  EXPECT_EQ(pc::QueuedEvents(), 0);
  EXPECT_EQ(Entry(1).Name, "A.ZIP");
  EXPECT_TRUE(PathExists(dir / "A.ZIP"));
  EXPECT_FALSE(PathExists(dir / "R.ZIP"));
  EXPECT_EQ(Entry(2).Name, "C.ZIP");  // sorted by description; the sort by name undone
}

TEST_F(UndoTest, ARenameWhoseOldNameIsTakenIsNotUndone) {
  EXPECT_EQ(Run(Keys{kF6, kCtrlE} + Typed("R.ZIP") + Keys{kEnter}), std::nullopt);
  ASSERT_TRUE(PathExists(dir / "R.ZIP"));
  WriteFile(dir / "A.ZIP", "another A.ZIP");
  const int before = pc::M.tones;
  GoOnEdit({kCtrlZ});
  EXPECT_EQ(pc::M.tones - before, 1);
  EXPECT_EQ(Entry(1).Name, "R.ZIP");
  EXPECT_EQ(ReadFile(dir / "A.ZIP"), "another A.ZIP");
  std::remove((dir / "A.ZIP").c_str());
  GoOnEdit({kCtrlZ});
  EXPECT_EQ(Entry(1).Name, "A.ZIP");
  EXPECT_FALSE(PathExists(dir / "R.ZIP"));
  EXPECT_EQ(ScreenText(3, 1, 6), "A.ZIP ");
}

// Esc with changes asks on line 2, the settings' colours of line 2 and the
// answer in light magenta on blue; only Y leaves.
TEST_F(UndoTest, EscAsksWhenTheVisitChangedTheList) {
  EXPECT_EQ(Run({kF2, kEsc}), std::nullopt);
  EXPECT_EQ(ScreenText(2), kQuestion + "N" + std::string(80 - kQuestion.size() - 1, ' '));
  EXPECT_EQ(ScreenAttr(1, 2), 0x70);
  EXPECT_EQ(ScreenAttr(25, 2), 0x1E);  // the answer being edited
  EXPECT_EQ(ScreenAttr(80, 2), 0x70);
  EXPECT_EQ(pc::M.cursorCol, 24);

  struct Case {
    uint8_t answer;
    bool leaves;
  };
  for (const Case c : {Case{'n', false}, Case{'N', false}, Case{kEsc, false}, Case{kEnter, false},
                       Case{'x', false}, Case{'y', true}, Case{'Y', true}}) {
    SCOPED_TRACE(c.answer);
    Load();
    EXPECT_EQ(Run({kDown, kF2, kEsc, c.answer}), c.leaves ? std::optional<Key>(key::kEsc) : std::nullopt);
    EXPECT_FALSE(Entry(2).Keep);  // the change stays while the visit goes on
    if (!c.leaves) {
      EXPECT_EQ(ScreenText(2, 3, 9), "F1=Save");
      EXPECT_EQ(screen_.CursorRow, 2);
    }
  }
  // Unchanged, or changed and every change undone: no question.
  Load();
  EXPECT_EQ(Run({kDown, kDown, kEsc}), key::kEsc);
  EXPECT_EQ(Run({kF2, kF4, kCtrlZ, kCtrlZ, kEsc}), key::kEsc);
}

// Abandoning the changes gives the files renamed in the visit their names
// back, so that the list on disk names them still.
TEST_F(UndoTest, AbandoningTheChangesPutsBackTheRenames) {
  EXPECT_EQ(Run(Keys{kF6, kCtrlE} + Typed("R.ZIP") + Keys{kEnter, kDown, kF6, kCtrlE} + Typed("S.ZIP") +
                Keys{kEnter, kEsc, 'y'}),
            key::kEsc);
  EXPECT_TRUE(PathExists(dir / "A.ZIP"));
  EXPECT_TRUE(PathExists(dir / "B.ZIP"));
  EXPECT_FALSE(PathExists(dir / "R.ZIP"));
  EXPECT_FALSE(PathExists(dir / "S.ZIP"));
}

// Keys that name no command of the list type nothing and change nothing:
// with nothing changed Esc leaves at once.
TEST_F(UndoTest, KeysOfNoCommandChangeNothing) {
  for (const int scan : {133, 134, 84, 94, 104, 45, 115, 116, 15, 120})
    pc::QueueScan(static_cast<uint8_t>(scan));
  for (const uint8_t c : {kTab, uint8_t{1}, uint8_t{11}, uint8_t{127}}) pc::QueueKey(c);
  EXPECT_EQ(Run({kEsc}), key::kEsc);
  EXPECT_EQ(Entry(1).Description, "Disk [1/3] tool");
  EXPECT_EQ(screen_.CursorRow, 1);
}

// A touch of the mouse with no button held moves nothing; the wheel moves
// the cursor; the buttons page.
TEST_F(UndoTest, TheMouseMovesTheCursorOnlyWhenAsked) {
  list_ = AreaList{};
  for (int i = 1; i <= 30; ++i) AddEntry({.name = "F" + std::to_string(i), .description = "d"});
  pc::QueueMouseMove(0, 5);
  Queue(Typed("a"));
  pc::QueueMouseMove(3, -9);
  EXPECT_EQ(Run(Typed("b") + Keys{kCtrlD}), std::nullopt);  // Ctrl-D, refused on entry 1, ends the edit
  EXPECT_EQ(screen_.CursorRow, 1);
  EXPECT_EQ(Entry(1).Description, "ab");
  pc::QueueMouseWheel(2);
  pc::QueueMouseWheel(-1);
  GoOnEdit({});
  EXPECT_EQ(screen_.CursorRow, 2);
  pc::QueueMouseClick(1);
  GoOnEdit({});
  EXPECT_EQ(screen_.TopIndex, 22);
}

}  // namespace
