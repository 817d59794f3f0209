// The line an entry is written as: the line it was loaded from while it is
// unchanged, the line format once it was edited.
#include "editor/filelist/list_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

FileEntry Loaded(AreaList& list, const std::string& line) {
  FileEntry e{};
  TakeLine(list, e, line);
  return e;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

struct LineCase {
  const char* what;
  std::string line;
  std::function<void(FileEntry&)> edit;
  std::string written;
};

TEST(EntryLineTest, AnUnchangedEntryKeepsItsLineAndAnEditedOneTakesTheLineFormat) {
  const std::string wide =
      "LONG.ZIP      " + std::string(47, 'd') + "|column 62 and on, past column 80 too......";
  const std::string from14 = "SHORT.ZIP    " + std::string(47, 'e') + "tail at 61";
  const LineCase cases[] = {
      {"untouched: every byte stays", "foo.zip\t[01]  Text\xB0\xB1 " + std::string(1, '\0') + "  ", nullptr,
       "foo.zip\t[01]  Text\xB0\xB1 " + std::string(1, '\0') + "  "},
      {"untouched beyond column 80", wide, nullptr, wide},
      {"trailing blanks dropped by the field editor are no edit", "A.ZIP         Alpha   ",
       [](FileEntry& e) { e.Description = "Alpha"; }, "A.ZIP         Alpha   "},
      {"the same text typed again is no edit", "A.ZIP        Alpha",
       [](FileEntry& e) { e.Description = "Alpha"; }, "A.ZIP        Alpha"},
      {"an edited description keeps the name as the line held it", "a.zip         Alpha",
       [](FileEntry& e) { e.Description = "Beta"; }, "a.zip         Beta"},
      {"a name with a blank inside keeps it too, and the text its column 14", "Foo .zip     Alpha",
       [](FileEntry& e) { e.Description = "Beta"; }, "Foo .zip     Beta"},
      {"a renamed lower-case file takes its new name", "a.zip         Alpha",
       [](FileEntry& e) {
         e.Name = "B.ZIP";
         e.Description = "Beta";
       },
       "B.ZIP         Beta"},
      {"a renamed file keeps the rest of its line byte for byte", "A.ZIP         Alpha",
       [](FileEntry& e) { e.Name = "B.ZIP"; }, "B.ZIP         Alpha"},
      {"text past column 61 stays in its column", wide, [](FileEntry& e) { e.Description = "New"; },
       "LONG.ZIP      New" + Blanks(44) + wide.substr(61)},
      {"text past column 60 of a line read from column 14 stays there", from14,
       [](FileEntry& e) { e.Description = "New"; }, "SHORT.ZIP    New" + Blanks(44) + "tail at 61"},
      {"a description filling its 47 columns from column 14 meets the text", from14,
       [](FileEntry& e) { e.Description = std::string(47, 'f'); },
       "SHORT.ZIP    " + std::string(47, 'f') + "tail at 61"},
      {"a continuation line edited", Blanks(31) + "| more", [](FileEntry& e) { e.Description = "less"; },
       Blanks(14) + "less"},
      {"a line written as a name and blanks keeps its layout", "2all.zip  12/15/2010 06:34 PM  11258 Bytes",
       [](FileEntry& e) { e.Description = "12/15/2010 the new text"; }, "2all.zip  12/15/2010 the new text"},
      {"also with a short text", "2all.zip  12/15/2010 06:34 PM", [](FileEntry& e) { e.Description = "hi"; },
       "2all.zip  hi"},
      {"a tab after the name stays", "a.zip\told", [](FileEntry& e) { e.Description = "new"; }, "a.zip\tnew"},
      {"a renamed file that fits before its text keeps the text's column", "2all.zip  12/15/2010",
       [](FileEntry& e) { e.Name = "two.zip"; }, "two.zip   12/15/2010"},
      {"a longer one keeps the blanks after it", "2all.zip  12/15/2010",
       [](FileEntry& e) { e.Name = "2allnew1.zip"; }, "2allnew1.zip  12/15/2010"},
      {"a line of a name alone, renamed", "TOOL.ZIP", [](FileEntry& e) { e.Name = "RENAMED.ZIP"; },
       "RENAMED.ZIP"},
      {"a rename keeps a text at column 14 there", "addtoit.zip  12/16/93 Adds to it",
       [](FileEntry& e) { e.Name = "ADDIT.ZIP"; }, "ADDIT.ZIP    12/16/93 Adds to it"},
      {"an edited text at column 14 stays there", "ASM&DOS1.doc 80386 notes",
       [](FileEntry& e) { e.Description = "80386 and 80486 notes"; }, "ASM&DOS1.doc 80386 and 80486 notes"},
      {"an edited comment line keeps its text where it stood", "-------- New uploads",
       [](FileEntry& e) { e.Description = "arrivals"; }, "-------- New arrivals"},
      {"a layout that would read back as another name takes the standard one", "ab.zip  c.d",
       [](FileEntry& e) { e.Name = "ab"; }, "ab            c.d" + Blanks(44)},
      {"also for a short name and a new text", "X  Patch to WordStar for Z-system BIOS",
       [](FileEntry& e) { e.Description = "edited"; }, "X             edited"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    AreaList list;
    FileEntry e = Loaded(list, c.line);
    if (c.edit) c.edit(e);
    EXPECT_EQ(EntryLine(e), c.written);
    // What is written reads back as the entry.
    const ListLineFields back = ReadListLine(EntryLine(e));
    if (!c.line.empty() && c.line[0] != ' ') {
      EXPECT_EQ(back.Name, e.Name);
    }
  }
}

// An entry is unchanged exactly while its line still reads as its name and
// description (trailing blanks aside): the save then writes the line as it
// was, and anything else makes it write the entry anew.
TEST(EntryLineTest, AnEntryIsUnchangedWhileItsLineReadsAsIt) {
  struct UnchangedCase {
    const char* what;
    std::string line;
    std::function<void(FileEntry&)> edit;
    bool unchanged;
  };
  const std::vector<UnchangedCase> cases = {
      {"as loaded", "A.ZIP         Text", nullptr, true},
      {"the description from column 14", "LONGNAME.ZIPXText", nullptr, true},
      {"a zero in the name columns", std::string("A\0.ZIP        Text", 19), nullptr, true},
      {"a line read by its first word", "2all.zip  12/15/2010 06:34 PM", nullptr, true},
      {"a line past column 80", "A.ZIP         " + std::string(70, 'x') + "tail", nullptr, true},
      {"the name and description given again as they were", "A.ZIP         Text",
       [](FileEntry& e) {
         e.Name = std::string(e.Name.View());
         e.Description = "Text";
       },
       true},
      {"a copy of the entry", "A.ZIP         Text", [](FileEntry& e) { e = FileEntry(e); }, true},
      {"blanks added after the description", "A.ZIP         Text",
       [](FileEntry& e) { e.Description = "Text   "; }, true},
      {"the name in other letters", "A.ZIP         Text", [](FileEntry& e) { e.Name = "a.zip"; }, false},
      {"a renamed word-read file", "2all.zip  12/15/2010", [](FileEntry& e) { e.Name = "2all.arj"; }, false},
      {"a longer name", "A.ZIP         Text", [](FileEntry& e) { e.Name = "A.ZIPX"; }, false},
      {"one character of the description", "A.ZIP         Text", [](FileEntry& e) { e.Description = "Tex"; },
       false},
      {"a description made longer", "A.ZIP         Text", [](FileEntry& e) { e.Description = "Text more"; },
       false},
      {"a description emptied", "A.ZIP         Text", [](FileEntry& e) { e.Description = ""; }, false},
      {"a description of a word-read line", "2all.zip  12/15/2010",
       [](FileEntry& e) { e.Description = "12/15/2011"; }, false},
  };
  for (const UnchangedCase& c : cases) {
    SCOPED_TRACE(c.what);
    AreaList list;
    FileEntry e = Loaded(list, c.line);
    if (c.edit) c.edit(e);
    const ListLineFields read = ReadListLine(e.Line);
    const bool readsAsEntry = read.Name == e.Name && WithoutTrailingBlanks(read.Description.View()) ==
                                                         WithoutTrailingBlanks(e.Description.View());
    EXPECT_EQ(EntryUnchanged(e), c.unchanged);
    EXPECT_EQ(EntryUnchanged(e), readsAsEntry);
  }
}

TEST(EntryLineTest, AnEntryFromNoLineTakesTheLineFormat) {
  FileEntry e{};
  e.Name = "NEW.ZIP";
  e.Description = "*** No Description! ***";
  EXPECT_FALSE(EntryUnchanged(e));
  EXPECT_EQ(EntryLine(e), "NEW.ZIP       *** No Description! ***");
  e.Description = "two\nparts\rhere";
  EXPECT_EQ(EntryLine(e), "NEW.ZIP       two parts here");
}

}  // namespace

namespace {

TEST(ShownTextTest, AContinuationLinesTextWhereItShowsAndReplaced) {
  struct Case {
    const char* what;
    std::string line;
    int column;
    std::string shown;
    std::string edited;  // the line with the text "new"
  };
  const std::string wide = " " + std::string(79, 'x') + "past80";
  const Case cases[] = {
      {"blanks", std::string(31, ' ') + "| more", 32, "| more", std::string(31, ' ') + "new"},
      {"tabs go to the column after a multiple of 8", "\t\t  musical", 19, "musical", "\t\t  new"},
      {"a blank and a tab", " \tx", 9, "x", " \tnew"},
      {"an empty line gets a blank before its text", "", 2, "", " new"},
      {"only blanks", "   ", 4, "", "   new"},
      {"what lies past column 80 stays there", wide, 2, std::string(79, 'x'),
       " new" + std::string(76, ' ') + "past80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShownLineText t = ShownText(c.line);
    EXPECT_EQ(t.Column, c.column);
    EXPECT_EQ(t.Shown.View(), c.shown);
    EXPECT_EQ(WithShownText(c.line, "new  "), c.edited);
  }
  EXPECT_EQ(ShownLine("\t\tab\tc").View(), std::string(16, ' ') + "ab      c");
}

}  // namespace
