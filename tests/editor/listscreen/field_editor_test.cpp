// Tests of the one-line field editor: its keys, typing and pasting, beeps, colours, cursor
// shapes and sideways scrolling.
#include "editor/listscreen/field_editor.h"

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/listscreen/edit_commands.h"
#include "platform/pc/pc.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

constexpr uint8_t kX = 10;
constexpr uint8_t kY = 5;

struct Edited {
  std::string text;
  Key key;
  int beeps;
};

// A field of one place is a one-character answer, any other a text; both
// end on the keys the list's commands name, as in the edit loop.
FieldUse UseOf(int maxLen) { return maxLen == 1 ? FieldUse::Answer : FieldUse::Text; }

// One edit of `text` at (kX, kY) driven by `keys`.
Edited Edit(Console& console, const std::string& text, int maxLen, const std::vector<uint8_t>& keys,
            int16_t colour = 11) {
  QueueCodes(keys);
  Text<80> buffer(text);
  PlaceCursor(kX, kY);
  const int before = pc::M.tones;
  const Key k =
      FieldEditor(console, buffer, static_cast<int16_t>(maxLen), colour, NamesCommand, UseOf(maxLen));
  return {std::string(buffer.View()), k, pc::M.tones - before};
}

// Starts an edit whose script runs out mid-way, leaving the machine as the
// editor had it while waiting for the next key.
void EditUntilKeysRunOut(Console& console, const std::string& text, int maxLen,
                         const std::vector<uint8_t>& keys) {
  QueueCodes(keys);
  Text<80> buffer(text);
  PlaceCursor(kX, kY);
  EXPECT_THROW(FieldEditor(console, buffer, static_cast<int16_t>(maxLen), 11, NamesCommand, UseOf(maxLen)),
               pc::InputExhausted);
}

class FieldEditorTest : public ListTest {};

struct KeyCase {
  const char* what;
  std::string text;
  int maxLen;
  std::vector<uint8_t> keys;
  std::string result;
  Key key;
  int beeps;
};

using namespace keycode;

const KeyCase kKeyCases[] = {
    {"one place: Enter keeps the preset", "N", 1, {kEnter}, "N", key::kEnter, 0},
    {"one place: a letter overflows", "N", 1, {'f'}, "f", key::kOverflow, 0},
    {"one place: a blank gives empty", "N", 1, {' '}, "", key::kOverflow, 0},
    {"Esc keeps the edit", "abc", 5, {'X', kEsc}, "Xbc", key::kEsc, 0},
    {"Ctrl-C restores", "abc", 5, {'X', 'Y', kCtrlC}, "abc", key::kCtrlC, 0},
    {"Ctrl-Q restores", "abc", 5, {kCtrlE, kCtrlQ}, "abc", key::kCtrlQ, 0},
    {"Left at 1 beeps and stays", "abc", 5, {kLeft, 'Z', kEnter}, "Zbc", key::kEnter, 1},
    {"Right moves", "abc", 5, {kRight, kRight, 'Z', kEnter}, "abZ", key::kEnter, 0},
    {"Right at maxLen beeps and stays",
     "abc",
     3,
     {kRight, kRight, kRight, 'Z', kEnter},
     "abZ",
     key::kEnter,
     1},
    {"Home at 1 beeps", "abc", 5, {kHome, kEnter}, "abc", key::kEnter, 1},
    {"Home goes to 1", "abc", 5, {kRight, kRight, kHome, 'Z', kEnter}, "Zbc", key::kEnter, 0},
    {"End on a blank field goes to 1", "", 5, {kEnd, 'Z', kEnter}, "Z", key::kEnter, 0},
    {"End on a full field stays on maxLen", "abcde", 5, {kEnd, 'Z', kEnter}, "abcdZ", key::kEnter, 0},
    {"End goes after the last character", "a c", 5, {kEnd, 'Z', kEnter}, "a cZ", key::kEnter, 0},
    {"typed at maxLen it goes in; more beep and change nothing",
     "abc",
     3,
     {kEnd, 'Z', 'Y', 'X', kEnter},
     "abZ",
     key::kEnter,
     2},
    {"after the last place Backspace removes it",
     "abc",
     3,
     {kEnd, 'Z', kBackspace, 'Y', kEnter},
     "abY",
     key::kEnter,
     0},
    {"after the last place Left goes onto it",
     "abc",
     3,
     {kEnd, 'Z', kLeft, 'Y', kEnter},
     "abY",
     key::kEnter,
     0},
    {"after the last place Del removes nothing", "abc", 3, {kEnd, 'Z', kDel, kEnter}, "abZ", key::kEnter, 0},
    {"after the last place Right beeps and stays",
     "abc",
     3,
     {kEnd, 'Z', kRight, 'Y', kEnter},
     "abZ",
     key::kEnter,
     2},
    {"a key of no command after the last place leaves it there",
     "abc",
     3,
     {kEnd, 'Z', kTab, 'Y', kEnter},
     "abZ",
     key::kEnter,
     1},
    {"after the last place Home goes to 1", "abc", 3, {kEnd, 'Z', kHome, 'Y', kEnter}, "YbZ", key::kEnter, 0},
    {"insert", "abc", 5, {kIns, 'Z', kEnter}, "Zabc", key::kEnter, 0},
    {"insert into a full field beeps and keeps the text",
     "abcde",
     5,
     {kIns, 'Z', kRight, 'Y', kEnter},
     "abcde",
     key::kEnter,
     2},
    {"insert into a full field goes in again once room is made",
     "abcde",
     5,
     {kEnd, kBackspace, kHome, kIns, 'Z', 'Y', kEnter},
     "Zabce",
     key::kEnter,
     1},
    {"insert at maxLen goes in; more beep",
     "abcd",
     5,
     {kEnd, kIns, 'Z', 'Y', kEnter},
     "abcdZ",
     key::kEnter,
     1},
    {"Ins twice is overwrite again", "abc", 5, {kIns, kIns, 'Z', kEnter}, "Zbc", key::kEnter, 0},
    {"Backspace at 1 beeps", "abc", 5, {kBackspace, kEnter}, "abc", key::kEnter, 1},
    {"Backspace removes the one before",
     "abcd",
     5,
     {kRight, kRight, kBackspace, 'Z', kEnter},
     "aZd",
     key::kEnter,
     0},
    {"Del removes at the cursor", "abc", 5, {kRight, kDel, 'Z', kEnter}, "aZ", key::kEnter, 0},
    {"Ctrl-X blanks from the cursor on",
     "abcdefgh",
     10,
     {kRight, kRight, kRight, kRight, kCtrlX, 'Z', kEnter},
     "abcdZ",
     key::kEnter,
     0},
    {"Ctrl-E blanks all and goes to 1", "abc", 5, {kRight, kCtrlE, 'Z', kEnter}, "Z", key::kEnter, 0},
    {"trailing blanks go", "ab  ", 5, {kEnter}, "ab", key::kEnter, 0},
    {"leading and inner blanks stay", " a b ", 5, {kEnter}, " a b", key::kEnter, 0},
    {"a longer text is cut to maxLen", "abcdefg", 4, {kEnter}, "abcd", key::kEnter, 0},
    {"Tab does nothing", "abc", 5, {kTab, 'Z', kEnter}, "Zbc", key::kEnter, 0},
    {"a typed character of the upper half types", "abc", 5, {212, 'Z', kEnter}, "\xD4Zc", key::kEnter, 0},
    {"mouse right and left move the cursor",
     "abc",
     5,
     {kMouseRight, kMouseRight, kMouseLeft, 'Z', kEnter},
     "aZc",
     key::kEnter,
     0},
    {"mouse up ends as Up", "abc", 5, {kMouseUp}, "abc", key::kUp, 0},
    {"mouse down ends as Down", "abc", 5, {kMouseDown}, "abc", key::kDown, 0},
    {"left button ends as PgUp", "abc", 5, {kLeftButton}, "abc", key::kPgUp, 0},
    {"right button ends as PgDn", "abc", 5, {kRightButton}, "abc", key::kPgDn, 0},
};

TEST_F(FieldEditorTest, Keys) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.what);
    StartMachine();
    const Edited e = Edit(console_, c.text, c.maxLen, c.keys);
    EXPECT_EQ(e.text, c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.beeps, c.beeps);
    EXPECT_EQ(pc::QueuedEvents(), 0) << "keys left over";
  }
}

TEST_F(FieldEditorTest, EndKeysEndTheEditUnchanged) {
  for (const Key k :
       {key::kCtrlD, key::kCtrlG, key::kEnter, key::kEsc, key::kF1, key::kF2, key::kF3, key::kF4, key::kF5,
        key::kF6, key::kF7, key::kF8, key::kF9, key::kF10, key::kUp, key::kPgUp, key::kDown, key::kPgDn}) {
    SCOPED_TRACE(::testing::PrintToString(k));
    const Edited e = Edit(console_, "abc", 5, {k.code});
    EXPECT_EQ(e.text, "abc");
    EXPECT_EQ(e.key, k);
  }
}

// Characters typed on the keyboard, as the key bytes they are, whatever
// mouse action or extended key shares their code.
void QueueTyped(const std::string& bytes) {
  for (const unsigned char c : bytes) pc::QueueKey(c);
}

// Ç, ü, é, â, ä, à (128-133, the codes of the mouse's pseudo keys), ╗ ╝ and
// the others of F1-F10, and ╟ ╚ ╔ ... of Home, Up, PgUp, Left, Right, End,
// Down, PgDn, Ins and Del: each is typed where it stands, the cursor moves on
// one place and the edit goes on.
TEST_F(FieldEditorTest, TypedCharactersSharingAKeysCodeAreTyped) {
  for (int code :
       {128, 129, 130, 131, 132, 133, 187, 188, 192, 196, 199, 200, 201, 203, 205, 207, 208, 209, 210, 211}) {
    SCOPED_TRACE(code);
    StartMachine();
    QueueTyped(std::string(1, static_cast<char>(code)) + "Z");
    const Edited e = Edit(console_, "abc", 5, {kEnter});
    EXPECT_EQ(e.text, std::string(1, static_cast<char>(code)) + "Zc");
    EXPECT_EQ(e.key, key::kEnter);
    EXPECT_EQ(e.beeps, 0);
    EXPECT_EQ(pc::CellChar(kX, kY), code);
  }
  // In insert mode too; one typed at the last place stops there as any
  // letter, and one typed into an answer ends it.
  QueueCodes({kIns, kRight});
  QueueTyped("\x81");
  EXPECT_EQ(Edit(console_, "abc", 5, {kEnter}).text,
            "a\x81"
            "bc");
  QueueCodes({kEnd});
  QueueTyped("\x84\x85");
  const Edited last = Edit(console_, "abc", 3, {kEnter});
  EXPECT_EQ(last.text, "ab\x84");
  EXPECT_EQ(last.key, key::kEnter);
  EXPECT_EQ(last.beeps, 1);
  QueueTyped("\x84");
  const Edited answer = Edit(console_, "N", 1, {});
  EXPECT_EQ(answer.text, "\x84");
  EXPECT_EQ(answer.key, key::kOverflow);
}

// The keys that name no command where a description is edited, as the
// keyboard gives them (scan codes for the extended keys): none types a
// character, moves the cursor or ends the edit.
TEST_F(FieldEditorTest, KeysOfNoCommandDoNothing) {
  const uint8_t scans[] = {
      133, 134,       // F11, F12
      84,  93,        // Shift-F1, Shift-F10
      94,  103,       // Ctrl-F1, Ctrl-F10
      104, 113,       // Alt-F1, Alt-F10
      135, 137, 139,  // Shift-F11, Ctrl-F11, Alt-F11
      45,  16,  30,   // Alt-X, Alt-Q, Alt-A
      115, 116,       // Ctrl-Left, Ctrl-Right
      15,             // Shift-Tab
      120, 129,       // Alt-1, Alt-0
      114,            // Ctrl-PrtSc
  };
  const uint8_t controls[] = {kTab, 1, 2, 11, 16, 22, 23, 28, 29, 30, 31, 127};
  const auto doesNothing = [this](const std::string& what, auto queue) {
    SCOPED_TRACE(what);
    StartMachine();
    queue();
    const Edited e = Edit(console_, "abc", 5, {'Z', kEnter});
    EXPECT_EQ(e.text, "Zbc");
    EXPECT_EQ(e.key, key::kEnter);
  };
  for (const uint8_t scan : scans)
    doesNothing("scan " + std::to_string(scan), [scan] { pc::QueueScan(scan); });
  for (const uint8_t c : controls) doesNothing("control " + std::to_string(c), [c] { pc::QueueKey(c); });
}

// The rule asks the command table: every key a row names ends the edit and
// comes back unchanged, so a new row needs nothing of the field editor.
TEST_F(FieldEditorTest, EveryKeyTheCommandTableNamesEndsTheEdit) {
  for (const EditCommand& c : EditCommands()) {
    SCOPED_TRACE(::testing::PrintToString(c.On));
    StartMachine();
    if (c.On == key::kResize) {
      pc::QueueResize(30, 100);
    } else if (c.On.IsNamed()) {
      pc::QueueScan(c.On.code >= 134 && c.On.code <= 146 ? static_cast<uint8_t>(c.On.code - 6)
                    : c.On.code < 128                    ? c.On.code
                                                         : static_cast<uint8_t>(c.On.code - 128));
    } else {
      pc::QueueKey(c.On.code);
    }
    const Edited e = Edit(console_, "abc", 5, {});
    EXPECT_EQ(e.text, "abc");
    EXPECT_EQ(e.key, c.On);
  }
}

// A question's answer ends only on Enter, Esc and the first character.
TEST_F(FieldEditorTest, AQuestionEndsOnEnterEscOrItsAnswer) {
  for (const uint8_t k : {kEnter, kEsc}) {
    QueueCodes({kF2, kDown, kPgDn, k});
    Text<1> answer("N");
    PlaceCursor(kX, kY);
    EXPECT_EQ(FieldEditor(console_, answer, 1, 29, EndsQuestion, FieldUse::Answer), Key::Char(k));
    EXPECT_EQ(answer, "N");
    EXPECT_EQ(pc::QueuedEvents(), 0);
  }
}

// Stands for the real speaker: records what the machine asks of it.
struct SpeakerBackend : pc::Backend {
  std::vector<int> tones;  // hz, 0 for off
  std::vector<int> sleeps;
  std::vector<uint8_t> keys;
  void Present() override {}
  bool WaitInput(int timeoutMs) override {
    if (keys.empty()) {
      if (timeoutMs < 0) throw pc::InputExhausted{};
      return false;
    }
    pc::PushKey(keys.front());
    keys.erase(keys.begin());
    return true;
  }
  void Tone(uint16_t hz) override { tones.push_back(hz); }
  void Sleep(int ms) override { sleeps.push_back(ms); }
};

// Characters past the end that come all at once (a key held down, a paste)
// beep once, and once more for the last when nothing follows it; they do
// not wait behind a beep each.
struct BurstKeys : pc::Backend {
  std::vector<std::vector<uint8_t>> bursts;
  int sleeps = 0;
  void Present() override {}
  // A look finds nothing new: the next burst comes only while the program
  // waits.
  bool WaitInput(int timeoutMs) override {
    if (timeoutMs >= 0) return false;
    if (bursts.empty()) throw pc::InputExhausted{};
    for (const uint8_t k : bursts.front()) pc::PushKey(k);
    bursts.erase(bursts.begin());
    return true;
  }
  void Tone(uint16_t) override {}
  void Sleep(int) override { ++sleeps; }
};

TEST_F(FieldEditorTest, ABurstPastTheEndBeepsOnceNotForEachCharacter) {
  BurstKeys keys;
  keys.bursts = {{'x', 'y', 'z'}, {'1', '2', '3', '4', '5', '6'}, {'7'}, {kEnter}};
  pc::SetBackend(&keys);
  Text<3> t("abc");
  PlaceCursor(kX, kY);
  const Key k = FieldEditor(console_, t, 3, 11, NamesCommand);
  pc::SetBackend(nullptr);
  EXPECT_EQ(k, key::kEnter);
  EXPECT_EQ(t, "xyz");
  // 1 beeps as the first, 6 as the last of its burst, 7 on its own.
  EXPECT_EQ(keys.sleeps, 3);
}

// The screen is told at once when the text comes to differ from the one
// the edit started with, and when it comes back to it.
TEST_F(FieldEditorTest, TheCallerIsToldWhenTheTextComesToDifferAndBack) {
  QueueCodes({'X', 'Y', kLeft, kLeft, 'a', 'b', kEnter});
  Text<5> t("abc");
  PlaceCursor(kX, kY);
  std::vector<bool> told;
  const Key k = FieldEditor(console_, t, 5, 11, NamesCommand, FieldUse::Text, 0,
                            [&told](bool changed) { told.push_back(changed); });
  EXPECT_EQ(k, key::kEnter);
  EXPECT_EQ(t, "abc");
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(FieldEditorTest, BeepIs880HzFor200ms) {
  SpeakerBackend speaker;
  speaker.keys = {kBackspace, kEnter};
  pc::SetBackend(&speaker);
  Text<5> t("abc");
  PlaceCursor(kX, kY);
  const Key k = FieldEditor(console_, t, 5, 11, NamesCommand);
  pc::SetBackend(nullptr);
  EXPECT_EQ(k, key::kEnter);
  EXPECT_EQ(speaker.tones, (std::vector<int>{880, 0}));
  EXPECT_EQ(speaker.sleeps, (std::vector<int>{200}));
}

TEST_F(FieldEditorTest, EditShowsYellowOnBlueAndTypesAtTheCursor) {
  PutText(console_, 1, kY, 7, 0, std::string(80, '.'));
  EditUntilKeysRunOut(console_, "abc", 6, {kRight, 'X'});
  EXPECT_EQ(ScreenText(kY, kX - 1, kX + 6), ".aXc   .");
  for (int col = kX; col < kX + 6; ++col) EXPECT_EQ(ScreenAttr(col, kY), 0x1E) << col;
  EXPECT_EQ(pc::M.textAttr, 0x1E);
  // The cursor waits on position 3.
  EXPECT_EQ(pc::M.cursorCol, kX + 2 - 1);
  EXPECT_EQ(pc::M.cursorRow, kY - 1);
}

// Without colours, the field being edited is reverse video, so the row the
// cursor is on stands out from the others.
TEST_F(FieldEditorTest, OnAMonochromeScreenTheEditIsReverseVideo) {
  StartMachine(pc::Adapter::Mda);
  PutText(console_, 1, kY, 7, 0, std::string(80, '.'));
  EditUntilKeysRunOut(console_, "abc", 6, {kRight, 'X'});
  EXPECT_EQ(ScreenText(kY, kX - 1, kX + 6), ".aXc   .");
  for (int col = kX; col < kX + 6; ++col) EXPECT_EQ(ScreenAttr(col, kY), 0x70) << col;
  EXPECT_EQ(pc::M.textAttr, 0x70);
}

TEST_F(FieldEditorTest, FinalRepaintInTheCallersColourOverTheWholeField) {
  PutText(console_, 1, kY, 7, 0, std::string(80, '.'));
  const Edited e = Edit(console_, "abcdef", 8, {kCtrlX, kEnter}, 12);
  EXPECT_EQ(e.text, "");
  EXPECT_EQ(ScreenText(kY, kX - 1, kX + 8), "." + std::string(8, ' ') + ".");
  for (int col = kX; col < kX + 8; ++col) EXPECT_EQ(ScreenAttr(col, kY), 0x0C) << col;
  EXPECT_EQ(ScreenAttr(kX + 8, kY), 0x07);

  // 16 or more runs into the background bits: 29 is light magenta on blue.
  Edit(console_, "x", 3, {kEnter}, 29);
  EXPECT_EQ(ScreenAttr(kX, kY), 0x1D);
  EXPECT_EQ(ScreenAttr(kX + 2, kY), 0x1D);

  // The cursor ends hidden at the start of the field.
  EXPECT_EQ(pc::M.cursorCol, kX - 1);
  EXPECT_EQ(pc::M.cursorRow, kY - 1);
  EXPECT_EQ(pc::M.cursorStart, 14);
  EXPECT_EQ(pc::M.cursorEnd, 0);
}

struct ShapeCase {
  pc::Adapter adapter;
  uint8_t normal[2];
  uint8_t insert[2];
  uint8_t insertOff[2];
};

TEST_F(FieldEditorTest, CursorShapesOfOverwriteAndInsert) {
  const ShapeCase cases[] = {
      {pc::Adapter::Vga, {6, 7}, {4, 7}, {6, 7}},
      {pc::Adapter::Mda, {12, 13}, {8, 13}, {11, 12}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.adapter));
    StartMachine(c.adapter);
    HideCursor();
    EditUntilKeysRunOut(console_, "abc", 5, {});
    EXPECT_EQ(pc::M.cursorStart, c.normal[0]);
    EXPECT_EQ(pc::M.cursorEnd, c.normal[1]);
    EditUntilKeysRunOut(console_, "abc", 5, {kIns});
    EXPECT_EQ(pc::M.cursorStart, c.insert[0]);
    EXPECT_EQ(pc::M.cursorEnd, c.insert[1]);
    EditUntilKeysRunOut(console_, "abc", 5, {kIns, kIns});
    EXPECT_EQ(pc::M.cursorStart, c.insertOff[0]);
    EXPECT_EQ(pc::M.cursorEnd, c.insertOff[1]);
  }
}

TEST_F(FieldEditorTest, EveryEditStartsInOverwrite) {
  const Edited first = Edit(console_, "abc", 5, {kIns, kEnter});
  EXPECT_EQ(first.key, key::kEnter);
  const Edited second = Edit(console_, "abc", 5, {'Z', kEnter});
  EXPECT_EQ(second.text, "Zbc");
  // Also after an edit that never ended, left in insert mode.
  EditUntilKeysRunOut(console_, "abc", 5, {kIns});
  EXPECT_EQ(Edit(console_, "abc", 5, {'Z', kEnter}).text, "Zbc");
}

// A field shown narrower than its text scrolls sideways: the cursor's place
// stays in sight, an arrow at an edge says the text goes on past it, End
// goes to the text's real end and typing there appends.
TEST_F(FieldEditorTest, ANarrowFieldScrollsSidewaysWithArrowsAtItsEdges) {
  const auto edit = [&](const std::vector<uint8_t>& keys) {
    QueueCodes(keys);
    Text<80> buffer("abcdefghijklmnop");
    PlaceCursor(kX, kY);
    const Key k = FieldEditor(console_, buffer, 20, 11, NamesCommand, FieldUse::Text, 8);
    return std::make_pair(std::string(buffer.View()), k);
  };
  EXPECT_EQ(edit({kEnd, 'q', 'r', kEnter}), std::make_pair(std::string("abcdefghijklmnopqr"), key::kEnter));
  // After the edit the field shows its start again, the arrow at its edge.
  EXPECT_EQ(ScreenText(kY, kX, kX + 8), "abcdefg\x1A ");

  // While editing: the end in sight, the arrow on the left edge; the cursor
  // just after the text.
  QueueCodes({kEnd});
  Text<80> buffer("abcdefghijklmnop");
  PlaceCursor(kX, kY);
  EXPECT_THROW(FieldEditor(console_, buffer, 20, 11, NamesCommand, FieldUse::Text, 8), pc::InputExhausted);
  EXPECT_EQ(ScreenText(kY, kX, kX + 8), "\x1Blmnop   ");
  EXPECT_EQ(CursorColumn(), kX + 6);
  // Home: the start again, the arrow on the right edge.
  QueueCodes({kEnd, kHome});
  PlaceCursor(kX, kY);
  EXPECT_THROW(FieldEditor(console_, buffer, 20, 11, NamesCommand, FieldUse::Text, 8), pc::InputExhausted);
  EXPECT_EQ(ScreenText(kY, kX, kX + 8), "abcdefg\x1A ");
  EXPECT_EQ(CursorColumn(), kX);
  // Moving right one place at a time scrolls one place at a time, the
  // cursor never on an arrow; typing in overwrite mode lands on the text.
  Keys overwrite = Repeat(kRight, 7);
  overwrite.push_back('X');
  overwrite.push_back(kEnter);
  EXPECT_EQ(edit(overwrite).first, "abcdefgXijklmnop");
  QueueCodes(Repeat(kRight, 7));
  PlaceCursor(kX, kY);
  EXPECT_THROW(FieldEditor(console_, buffer, 20, 11, NamesCommand, FieldUse::Text, 8), pc::InputExhausted);
  EXPECT_EQ(ScreenText(kY, kX, kX + 7),
            "\x1B"
            "cdefgh\x1A");
  EXPECT_EQ(CursorColumn(), kX + 6);
}

// A paste goes in at the cursor as in insert mode, whatever the mode, as
// far as the text has room; the rest beeps once for the whole paste. Its
// characters are never commands, and the keys after it work again.
TEST_F(FieldEditorTest, APasteInsertsWhatFitsAndBeepsOnceForTheRest) {
  const auto paste = [](const std::string& text) {
    pc::QueueScan(pc::kPasteBeginScan);
    pc::QueueText(text.c_str());
    pc::QueueScan(pc::kPasteEndScan);
  };
  QueueCodes({kRight, kRight});
  paste("XYZ");
  QueueCodes({'q', kEnter});
  Text<80> buffer("abcdef");
  PlaceCursor(kX, kY);
  const int before = pc::M.tones;
  EXPECT_EQ(FieldEditor(console_, buffer, 8, 11, NamesCommand, FieldUse::Text), key::kEnter);
  EXPECT_EQ(buffer, "abXYqdef");       // Z did not fit; q overwrote c after the paste
  EXPECT_EQ(pc::M.tones - before, 1);  // once for the paste's rest

  // A long paste into a narrow field scrolling sideways: every character
  // up to the capacity, the cursor after them.
  std::string text;
  for (int i = 0; i < 4000; ++i) text += static_cast<char>('a' + i % 26);
  paste(text);
  QueueCodes({'!', kEnter});
  Text<255> wide;
  PlaceCursor(kX, kY);
  const int tones = pc::M.tones;
  EXPECT_EQ(FieldEditor(console_, wide, 222, 11, NamesCommand, FieldUse::Text, 47), key::kEnter);
  EXPECT_EQ(wide.View(), text.substr(0, 222));
  EXPECT_EQ(pc::M.tones - tones, 2);  // the paste's rest, and the ! past the end

  // A question's answer takes nothing pasted.
  paste("y");
  QueueCodes({kEnter});
  Text<1> answer("N");
  PlaceCursor(kX, kY);
  EXPECT_EQ(FieldEditor(console_, answer, 1, 29, EndsQuestion, FieldUse::Answer), key::kEnter);
  EXPECT_EQ(answer, "N");
}

}  // namespace
