// The list screen in the board's code page: every corpus list walked row by
// row and left untouched keeps its lines byte for byte in every page, bytes
// that are no character of it included.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/window_kit.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/edit_commands.h"
#include "editor/listscreen/field_editor.h"
#include "tests/editor/listscreen/list_fixture.h"
#include "tests/support/screen.h"

namespace {

using charset::CodePage;
using charset::CodePageId;
using namespace keycode;

constexpr CodePageId kPages[] = {CodePageId::Cp437,  CodePageId::Cp850,  CodePageId::Cp852,
                                 CodePageId::Cp866,  CodePageId::Cp1251, CodePageId::Koi8R,
                                 CodePageId::Cp1252, CodePageId::Latin1, CodePageId::Utf8};

// The corpus's lists lie in tests/editor/filelist/data.
std::filesystem::path CorpusDir() {
  const char* root = std::getenv("ZUB_SOURCE_DIR");
  return (root != nullptr ? std::filesystem::path(root) / "tests/editor"
                          : std::filesystem::path(__FILE__).parent_path().parent_path()) /
         "filelist/data";
}

// Bytes put in the keyboard buffer at once, as the terminal puts a typed
// character's bytes in (and not the mouse's KeyCodes some of them share);
// they come before the keys of the next RunEdit.
void QueueBytes(const std::string& bytes) {
  for (const char b : bytes) pc::PushKey(static_cast<uint8_t>(b));
}

std::string Times(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The lines of a list up to a Ctrl-Z, without their ends.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  text.resize(std::min(text.size(), text.find('\x1A')));
  std::vector<std::string> lines;
  std::string line;
  for (std::istringstream is(text); std::getline(is, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class CodePageEditTest : public ListTest {
 protected:
  void UsePage(CodePageId id) {
    board_.TextPage = CodePage(id);
    console_.TextPage = &board_.TextPage;
    pc::M.keyboardCodePage = static_cast<uint8_t>(id);
  }
  void AddLine(std::string_view line) {
    list_.Append(EntryOfLine(list_, line, board_.StartStamp));
    list_.At(list_.Count()).Missing = false;
  }
  // Down over every row of every page, ending with F1: each row's text
  // goes through the field editor once.
  Keys EveryRow() const {
    Keys keys;
    const int32_t rows = PageRows(console_);
    for (int32_t top = 0; top < list_.Count(); top += rows)
      keys = keys + Repeat(kDown, rows - 1) + Keys{kPgDn};
    return keys + Keys{kF1};
  }
};

// A Cyrillic description typed in 866 shows as itself while it is typed
// and after, and is stored as 866 bytes.
TEST_F(CodePageEditTest, A866DescriptionIsTypedShownAndStoredInItsBytes) {
  UsePage(CodePageId::Cp866);
  AddLine("A.ZIP         old");
  pc::PushKey(kCtrlE);
  QueueBytes("\x94\xA0\xA9\xAB");  // "Файл"
  EXPECT_EQ(RunEdit({}), std::nullopt);
  EXPECT_EQ(pc::CellGlyph(32, 3), U'Ф');
  EXPECT_EQ(pc::CellGlyph(35, 3), U'л');
  EXPECT_EQ(ScreenAttr(32, 3), 0x1E);
  EXPECT_EQ(CursorColumn(), 36);
  QueueBytes("\x94\xA0\xA9\xAB");
  EXPECT_EQ(RunEdit({kDown}), std::nullopt);
  EXPECT_EQ(EntryLine(Entry(1)), "A.ZIP         \x94\xA0\xA9\xAB");
}

// In UTF-8 a character's bytes go in as one place: the cursor moves one
// column, Backspace takes the whole character, and the field's columns
// count characters, so that 48 Cyrillic letters in 47 columns scroll it.
TEST_F(CodePageEditTest, Utf8CharactersTakeOnePlaceEach) {
  UsePage(CodePageId::Utf8);
  AddLine("A.ZIP         x");
  pc::PushKey(kCtrlE);
  QueueBytes("\xD0\xA4\xD1\x84z");  // "Ффz"
  EXPECT_EQ(RunEdit({}), std::nullopt);
  EXPECT_EQ(pc::CellGlyph(32, 3), U'Ф');
  EXPECT_EQ(pc::CellGlyph(33, 3), U'ф');
  EXPECT_EQ(pc::CellChar(34, 3), 'z');
  EXPECT_EQ(pc::CellChar(35, 3), ' ');
  EXPECT_EQ(CursorColumn(), 35);
  QueueBytes("\xD0\xA4\xD1\x84z");
  EXPECT_EQ(RunEdit({kBackspace, kBackspace, kDown}), std::nullopt);
  EXPECT_EQ(Entry(1).Description.View(), "\xD0\xA4");

  ASSERT_EQ(DescriptionWidth(console_), 47);
  const int before = pc::M.tones;
  pc::PushKey(kCtrlE);
  QueueBytes(Times(48, "\xD1\x84"));
  EXPECT_EQ(RunEdit({}), std::nullopt);
  EXPECT_EQ(pc::CellChar(32, 3), 0x1B);  // the mark of text to the left
  EXPECT_EQ(pc::CellGlyph(33, 3), U'ф');
  EXPECT_EQ(pc::CellGlyph(76, 3), U'ф');
  EXPECT_EQ(CursorColumn(), 77);  // after the 48th, one place kept in sight past it
  EXPECT_EQ(pc::CellChar(77, 3), ' ');
  EXPECT_EQ(pc::CellChar(79, 3), ' ');  // the tag marker's column stays clear
  QueueBytes(Times(48, "\xD1\x84"));
  EXPECT_EQ(RunEdit({kDown}), std::nullopt);
  EXPECT_EQ(pc::M.tones - before, 0);
  EXPECT_EQ(WideDescription(Entry(1)), Times(48, "\xD1\x84"));
  EXPECT_EQ(EntryLine(Entry(1)), "A.ZIP         " + Times(48, "\xD1\x84"));
}

// An entry zub made holds 47 bytes: a character that would pass them
// beeps and changes nothing.
TEST_F(CodePageEditTest, Utf8TextPastTheEntrysByteRoomBeeps) {
  UsePage(CodePageId::Utf8);
  AddEntry({.name = "NEW.ZIP", .description = "", .listed = false});
  const int before = pc::M.tones;
  QueueBytes(Times(24, "\xD1\x84") + "a");
  EXPECT_EQ(RunEdit({kDown}), std::nullopt);
  EXPECT_EQ(pc::M.tones - before, 1);
  EXPECT_EQ(Entry(1).Description.View(), Times(23, "\xD1\x84") + "a");
}

// A pasted UTF-8 text goes in a character at a time, as far as its bytes
// fit the room; the character that would pass it beeps.
TEST_F(CodePageEditTest, AUtf8PasteKeepsToTheBytesRoom) {
  UsePage(CodePageId::Utf8);
  pc::PushScan(pc::kPasteBeginScan);
  QueueBytes("\xD0\xA4\xD1\x84z");  // "Ффz"
  pc::PushScan(pc::kPasteEndScan);
  QueueCodes({kEnter});
  Text<80> buffer("a");
  PlaceCursor(10, 5);
  const int before = pc::M.tones;
  EXPECT_EQ(FieldEditor(console_, buffer, 3, 11, NamesCommand, FieldUse::Text, 0, {}, 3), key::kEnter);
  EXPECT_EQ(buffer.View(),
            "\xD0\xA4"
            "a");  // ф and z find no room after Ф
  EXPECT_EQ(pc::M.tones - before, 1);
  EXPECT_EQ(pc::CellGlyph(10, 5), U'Ф');
  EXPECT_EQ(pc::CellChar(11, 5), 'a');
}

TEST_F(CodePageEditTest, EveryCorpusListWalkedAndSavedKeepsItsBytesInEveryPage) {
  // A line of every byte a description may hold, valid in no page.
  std::string everyByte = "ALLBYTES.ZIP  ";
  for (int b = 0x20; b < 0x100; ++b) everyByte.push_back(static_cast<char>(b));
  int lists = 0;
  for (const auto& file : std::filesystem::directory_iterator(CorpusDir())) {
    if (file.path().extension() != ".bbs") continue;
    ++lists;
    std::vector<std::string> lines = LinesOf(file.path());
    lines.push_back(everyByte);
    for (const CodePageId id : kPages) {
      SCOPED_TRACE(file.path().filename().string() + " in page " + std::to_string(static_cast<int>(id)));
      StartMachine();
      UsePage(id);
      list_ = AreaList{};
      for (const std::string& l : lines) AddLine(l);
      ASSERT_EQ(RunEdit(EveryRow()), key::kF1);
      // The walk reached the last page.
      ASSERT_GT(screen_.TopIndex + PageRows(console_), list_.Count() - 1);
      for (int32_t i = 1; i <= list_.Count(); ++i) {
        ASSERT_TRUE(EntryUnchanged(Entry(i)) || !Entry(i).FromLine) << lines[static_cast<size_t>(i - 1)];
        ASSERT_EQ(EntryLine(Entry(i)), lines[static_cast<size_t>(i - 1)]);
      }
    }
  }
  EXPECT_GE(lists, 8);
}

}  // namespace
