// Finding a text in the list: which entry holds it, in names, descriptions
// and continuation lines, letters of either case alike, from the cursor on
// and round past the end.
#include "editor/filelist/find_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/filelist/list_line.h"

namespace {

using charset::CodePage;
using charset::CodePageId;

const CodePage k437;

// Entries of these lines, as a load makes them.
AreaList LinesAsEntries(const std::vector<std::string>& lines) {
  AreaList list;
  for (const std::string& l : lines) list.Append(EntryOfLine(list, l, DateTime{}));
  return list;
}

// A FILES.BBS line: the name to 14 columns, the description.
std::string Line(const std::string& name, const std::string& description) {
  std::string l = name;
  l.resize(14, ' ');
  return l + description;
}

// A continuation line whose text starts at column 32 and whose last words
// stand past column 61, where no description reaches.
const std::string kLongContinuation =
    std::string(31, ' ') + "| for BBS doors, with" + std::string(12, ' ') + "Registered";

TEST(FindEntryTest, WhichEntryHoldsTheText) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int after;
    std::string text;
    int found;
  };
  const std::vector<std::string> list = {
      Line("ARENA21.ZIP", "Arena Blackjack for PCB14.5"),  // 1
      kLongContinuation,                                   // 2
      Line("JUMP20.ZIP", "Jumping game"),                  // 3
      Line("-", "--- Games for DOS ---"),                  // 4
      kLongContinuation,                                   // 5: after a comment, an entry of its own
      Line("M\x9ALLER.ZIP", "M\x81ller's caf\x82 menu, \x8E and \x94"),  // 6
  };
  const Case cases[] = {
      {"in a name", list, 0, "jump20", 3},
      {"in a description", list, 0, "blackjack", 1},
      {"upper case finds lower", list, 0, "JUMPING GAME", 3},
      {"a whole name with its dot", list, 0, "ARENA21.ZIP", 1},
      {"in a continuation line, past the description's columns", list, 0, "registered", 2},
      {"a continuation line's start as the screen shows it", list, 0, "| for bbs", 2},
      {"the next after the cursor", list, 1, "a", 3},
      {"round past the end", list, 4, "arena", 1},
      {"round past the end, on a continuation line", list, 3, "registered", 2},
      {"from the last entry on", list, 6, "arena", 1},
      {"the cursor's own entry comes last", list, 3, "jump20", 3},
      {"a comment line's description", list, 0, "games for dos", 4},
      {"a line after a comment line is looked at as an entry", list, 4, "for BBS doors", 5},
      {"...in its description only", list, 2, "registered", 2},
      {"round the end, the first line has no file above it",
       {kLongContinuation, Line("A.ZIP", "a"), Line("B.ZIP", "b")},
       2,
       "registered",
       0},
      {"a name and a description are two texts", list, 0, "ZIP  Arena", 0},
      {"\x9A finds \x81", list, 0, "m\x81ller.zip", 6},
      {"\x81 finds \x9A", list, 0, "M\x9ALLER'S", 6},
      {"\x90 finds \x82", list, 0, "CAF\x90", 6},
      {"\x84 finds \x8E", list, 0, "\x84 and", 6},
      {"\x99 finds \x94", list, 0, "and \x99", 6},
      {"not found", list, 0, "quetzal", 0},
      {"an empty text finds nothing", list, 0, "", 0},
      {"an empty list", {}, 0, "a", 0},
      {"longer than any text", list, 0, std::string(90, 'a'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindEntry(LinesAsEntries(c.lines), c.after, c.text, k437), c.found);
  }
}

// What the entries hold now; a shorter text leaves the rest of its room as
// it was, and that is no text.
TEST(FindEntryTest, EditedTextsAreFoundAsTheyAreNow) {
  AreaList list = LinesAsEntries({Line("A.ZIP", "old words"), Line("B.ZIP", "other")});
  list.At(2).Description = "New Words";
  list.At(1).Name = "RENAMED.ZIP";
  EXPECT_EQ(FindEntry(list, 0, "new words", k437), 2);
  EXPECT_EQ(FindEntry(list, 0, "renamed", k437), 1);
  EXPECT_EQ(FindEntry(list, 0, "A.ZIP", k437), 0);
  list.At(2).Description = std::string(40, 'x') + "Quetzal";
  list.At(2).Description = "short";
  list.At(1).Name = "QUETZAL.ZIP";
  list.At(1).Name = "Q.Z";
  EXPECT_EQ(FindEntry(list, 0, "quetzal", k437), 0);
  EXPECT_EQ(FindEntry(list, 0, "q.z", k437), 1);
  EXPECT_EQ(FindEntry(list, 0, "q.zip", k437), 0);
}

// Each capital of the PC character set and its small letter, both ways;
// the accented small letters without a capital and the Greek signs stay
// themselves.
TEST(FindEntryTest, CaseFoldingOfThePcLetters) {
  const std::pair<uint8_t, uint8_t> pairs[] = {{'A', 'a'},   {'Z', 'z'},   {0x80, 0x87}, {0x9A, 0x81},
                                               {0x90, 0x82}, {0x8E, 0x84}, {0x8F, 0x86}, {0x92, 0x91},
                                               {0x99, 0x94}, {0xA5, 0xA4}};
  for (const auto& [capital, small] : pairs) {
    SCOPED_TRACE(static_cast<int>(capital));
    EXPECT_EQ(k437.FoldedByte(capital), small);
    EXPECT_EQ(k437.FoldedByte(small), small);
    const std::string upper(1, static_cast<char>(capital)), lower(1, static_cast<char>(small));
    EXPECT_TRUE(HoldsText("x" + upper + "y", lower, k437));
    EXPECT_TRUE(HoldsText("x" + lower + "y", upper, k437));
  }
  int folded = 0;
  for (int c = 0; c < 256; ++c) folded += k437.FoldedByte(static_cast<uint8_t>(c)) != c;
  EXPECT_EQ(folded, 26 + 8);
  for (const uint8_t c : {'@', '[', '`', '{', '0', ' '}) EXPECT_EQ(k437.FoldedByte(c), c);
  EXPECT_FALSE(HoldsText("\x83", "a", k437));     // â is not a
  EXPECT_FALSE(HoldsText("\xE4", "\xE5", k437));  // the sum sign is not sigma
  EXPECT_FALSE(HoldsText("\xE1", "\x9A", k437));  // ß
}

// In each code page a letter's capital finds its small letter and back, in
// a description, a name and a continuation line; what is no letter pair
// there does not.
TEST(FindEntryTest, CaseFoldsInTheBoardsCodePage) {
  struct Case {
    CodePageId page;
    std::string capital, small;  // bytes in that page
  } cases[] = {
      {CodePageId::Cp866, "\x94", "\xE4"},         // Ф ф
      {CodePageId::Cp866, "\xF0", "\xF1"},         // Ё ё
      {CodePageId::Cp1251, "\xD4", "\xF4"},        // Ф ф
      {CodePageId::Koi8R, "\xE6", "\xC6"},         // Ф ф
      {CodePageId::Cp850, "\xB5", "\xA0"},         // Á á
      {CodePageId::Cp852, "\xA4", "\xA5"},         // Ą ą
      {CodePageId::Cp1252, "\xDC", "\xFC"},        // Ü ü
      {CodePageId::Latin1, "\xC9", "\xE9"},        // É é
      {CodePageId::Utf8, "\xD0\xA4", "\xD1\x84"},  // Ф ф
      {CodePageId::Utf8, "\xC3\x9C", "\xC3\xBC"},  // Ü ü
  };
  for (const Case& c : cases) {
    const CodePage page(c.page);
    SCOPED_TRACE(c.capital);
    const std::string word = "x" + c.small + "yz";
    const AreaList list = LinesAsEntries({Line("A.ZIP", "plain"), Line("B.ZIP", "one " + word),
                                          Line("C" + c.small + ".ZIP", "plain"), Line("D.ZIP", "plain"),
                                          std::string(31, ' ') + "| " + word});
    const std::string capitalWord = "X" + c.capital + "YZ";
    EXPECT_EQ(FindEntry(list, 0, capitalWord, page), 2);
    EXPECT_EQ(FindEntry(list, 2, capitalWord, page), 5);
    EXPECT_EQ(FindEntry(list, 0, "c" + c.capital, page), 3);
    EXPECT_TRUE(HoldsText("one X" + c.capital + "YZ", word, page));
    // 437 reads the same bytes as other characters (852's Ą ą are its Ñ ñ).
    if (c.page != CodePageId::Cp852) {
      EXPECT_EQ(FindEntry(list, 0, capitalWord, k437), 0);
    }
  }
  // Box lines and signs keep to themselves; a broken UTF-8 byte finds only
  // itself.
  EXPECT_FALSE(HoldsText("\xC9", "\xCD", CodePage(CodePageId::Cp866)));
  EXPECT_TRUE(
      HoldsText("a\xD0"
                "b",
                "A\xD0", CodePage(CodePageId::Utf8)));
  EXPECT_FALSE(
      HoldsText("a\xD0"
                "b",
                "\xD1", CodePage(CodePageId::Utf8)));
  // A UTF-8 word is one character longer than its bytes would say, and
  // found in a text longer than a name.
  EXPECT_TRUE(HoldsText("\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB8 books",
                        "\xD0\xBA\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB8", CodePage(CodePageId::Utf8)));
}

// A list of a plain file, then the text (up to 79 characters) as a name (up
// to 12), as a description (up to 47) and as a continuation line from
// column 2: the entry found looking for `part` from the top, -1 when the
// three differ.
int FindInEach(const std::string& text, const std::string& part) {
  std::vector<int> found;
  if (text.size() <= 12) {
    AreaList list = LinesAsEntries({Line("A.ZIP", "plain"), Line("B.ZIP", "plain")});
    list.At(2).Name = text;
    found.push_back(FindEntry(list, 0, part, k437));
  }
  if (text.size() <= 47) {
    AreaList list = LinesAsEntries({Line("A.ZIP", "plain"), Line("B.ZIP", "plain")});
    list.At(2).Description = text;
    found.push_back(FindEntry(list, 0, part, k437));
  }
  found.push_back(FindEntry(LinesAsEntries({Line("A.ZIP", "plain"), " " + text}), 0, part, k437));
  for (const int f : found)
    if (f != found[0]) return -1;
  return found[0];
}

// The text is looked at in chunks: a part at each place of texts of every
// length up to a whole line is found in either case, and one character off
// it is not.
TEST(FindEntryTest, EveryPlaceInTextsOfEveryLength) {
  struct Part {
    std::string looked, shown;
  };
  const Part parts[] = {{"q", "Q"},
                        {"Qu", "qU"},
                        {"quetzal", "QUETZAL"},
                        {"a quite long text of many words", "A QUITE long TEXT of MANY words"},
                        {"\x84rger \x81"
                         "ber caf\x82",
                         "\x8ERGER \x9A"
                         "BER CAF\x90"},
                        {"\x9A", "\x81"}};
  for (const Part& p : parts) {
    std::string off = p.shown;
    off.back() = '!';
    for (size_t len = p.shown.size(); len <= 80; ++len)
      for (size_t at = 0; at + p.shown.size() <= len; ++at) {
        std::string text(len, 'x');
        text.replace(at, p.shown.size(), p.shown);
        ASSERT_TRUE(HoldsText(text, p.looked, k437)) << len << " " << at << " " << p.looked;
        const bool inEach = len < 80;  // a continuation line from column 2
        if (inEach) {
          ASSERT_EQ(FindInEach(text, p.looked), 2) << len << " " << at << " " << p.looked;
        }
        text.replace(at, off.size(), off);
        ASSERT_FALSE(HoldsText(text, p.looked, k437)) << len << " " << at << " " << p.looked;
        if (inEach) {
          ASSERT_EQ(FindInEach(text, p.looked), 0) << len << " " << at << " " << p.looked;
        }
      }
  }
}

}  // namespace
