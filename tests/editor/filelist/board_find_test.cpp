// Finding a text in every area: the matches of the lists and directories,
// each file once, what is no plain file left out or missing.
#include "editor/filelist/board_find.h"

#include <string>
#include <vector>

#include "platform/charset/code_page.h"
#include "platform/dos/dos.h"
#include "tests/editor/filelist/bbs_tree.h"

namespace {

using bbs::Lines;

class BoardFindTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    AddArea("Tools", "C:\\FILES\\TOOLS\\", "C:\\LISTS\\TOOLS\\");
    AddArea("Other", "C:\\FILES\\OTHER\\", "C:\\LISTS\\OTHER\\");
    Put("LISTS/TOOLS/FILES.BBS",
        Lines({"TOOL.ZIP      A tool", "              and more of the TOOL", "GONE.ZIP      Another tool",
               "TOOLDIR       A directory", "README.TXT    Nothing to see"}));
    Put("FILES/TOOLS/tool.zip", "t");
    Put("FILES/TOOLS/readme.txt", "r");
    Put("FILES/TOOLS/newtool.zip", "n");
    MakeDirs(Host("FILES/TOOLS/TOOLDIR"));
    MakeDirs(Host("FILES/TOOLS/TOOLS"));
    Put("LISTS/OTHER/FILES.BBS", Lines({"OTHER.ZIP     No match"}));
    Put("FILES/OTHER/Toolbox.arj", "b");
  }
};

struct Shown {
  int slot;
  int32_t entry;
  std::string name;
  bool missing, unlisted;
  bool operator==(const Shown&) const = default;
};

TEST_F(BoardFindTest, MatchesOfListsAndDirectoriesWithoutWhatIsNoFile) {
  std::vector<Shown> shown;
  for (const BoardMatch& m : FindInBoard(board_.AreaTable, "TOOL", board_.StartStamp, board_.TextPage))
    shown.push_back({m.Slot, m.Entry, std::string(m.Name.View()), m.Missing, m.Unlisted});
  // A listed name that is a directory is missing; an unlisted directory is
  // no match.
  const std::vector<Shown> wanted{{1, 1, "TOOL.ZIP", false, false},
                                  {1, 3, "GONE.ZIP", true, false},
                                  {1, 4, "TOOLDIR", true, false},
                                  {1, 6, "newtool.zip", false, true},
                                  {2, 2, "Toolbox.arj", false, true}};
  EXPECT_EQ(shown, wanted);
  EXPECT_TRUE(FindInBoard(board_.AreaTable, "quetzal", board_.StartStamp, board_.TextPage).empty());
}

// The lines that hold the text are found in the list's bytes; what each
// reads as decides, as on a loaded list.
struct LinesCase {
  const char* what;
  std::string list;  // the FILES.BBS bytes; none when empty
  // In the area's directory: "name/" a directory, "name>to" a link.
  std::vector<std::string> files;
  std::string part;
  charset::CodePageId page = charset::CodePageId::Cp437;
  std::vector<Shown> wanted;  // slot 1
  std::vector<std::string> ignore = {};
  bool longNames = false;
  bool noFileDir = false;  // the files' directory is not there
};

const char* const kKelvinLine =
    "T.ZIP         \xE2\x84\xAA"
    "el \xC3\xA9t\xC3\xA9\r\n";

const std::vector<LinesCase> kLinesCases = {
    {"a continuation line holds it",
     "A.ZIP         First\r\n  more QuetZal\r\n",
     {"a.zip"},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 1, "A.ZIP", false, false}}},
    {"a line starting blank after a comment line is no file",
     "-- Header\r\n  QZ.ZIP      quetzal\r\n",
     {"qz.zip"},
     "quetzal",
     charset::CodePageId::Cp437,
     {}},
    // The files of these two are not there: a name on disk holding the
    // text would have the area loaded whole.
    {"the name columns drop a blank between its bytes",
     "QUET ZAL.ZIP  The viewer\r\n",
     {},
     "tzal",
     charset::CodePageId::Cp437,
     {{1, 1, "QUETZAL.ZIP", true, false}}},
    {"a byte 0 in the list",
     std::string("QUE\0TZAL.ZIP  Viewer\r\n", 22),
     {},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 1, "QUETZAL.ZIP", true, false}}},
    {"a tab shows as blanks",
     "T.ZIP         Tools\r\n              X\tkit\r\n",
     {"t.zip"},
     "x kit",
     charset::CodePageId::Cp437,
     {{1, 1, "T.ZIP", false, false}}},
    {"a Ctrl-Z ends the text",
     "A.ZIP         one\r\n\x1a"
     "B.ZIP         quetzal\r\n",
     {"b.zip"},
     "quetzal",
     charset::CodePageId::Cp437,
     {}},
    {"lines end at CR, LF and CR LF",
     "A.ZIP one\rB.ZIP quetzal\nC.ZIP quetzal too\r\n",
     {"b.zip"},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 2, "B.ZIP", false, false}, {1, 3, "C.ZIP", true, false}}},
    {"the first case variant on disk is the file's, a directory here",
     "CASE.ZIP      quetzal\r\n",
     {"Case.zip/", "case.zip"},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 1, "CASE.ZIP", true, false}}},
    {"the first case variant on disk is the file's, a file here",
     "CASE.ZIP      quetzal\r\n",
     {"Case.zip", "case.zip/"},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 1, "CASE.ZIP", false, false}}},
    {"a name on disk that holds it, listed, the list apart",
     "QUETZAL.ZIP   x\r\nOTHER.ZIP     y\r\n",
     {"quetzal.zip", "other.zip"},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 1, "QUETZAL.ZIP", false, false}}},
    {"the list file and an ignored file are no new files",
     "A.ZIP         The BBS list\r\n",
     {"a.zip", "bbs.tmp"},
     "bbs",
     charset::CodePageId::Cp437,
     {{1, 1, "A.ZIP", false, false}},
     {"*.tmp"}},
    {"no list: the files on disk are new",
     "",
     {"quetzal.zip", "other.zip"},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 2, "quetzal.zip", false, true}}},
    {"no directory of the files: every listed file is missing",
     "A.ZIP         quetzal\r\n",
     {},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 1, "A.ZIP", true, false}},
     {},
     false,
     true},
    {"letters of either case in code page 866",
     "RU.ZIP        \x8f\xe0\xa8\xa2\xa5\xe2\r\n",
     {"ru.zip"},
     "\xaf\x90\x88\x82\x85\x92",
     charset::CodePageId::Cp866,
     {{1, 1, "RU.ZIP", false, false}}},
    {"in UTF-8 the Kelvin sign folds to k",
     kKelvinLine,
     {"t.zip"},
     "kel \xc3\x89t\xc3\xa9",
     charset::CodePageId::Utf8,
     {{1, 1, "T.ZIP", false, false}}},
    {"a long name in quotes",
     "\"My Quetzal File.zip\"  The viewer\r\n",
     {"My Quetzal File.zip"},
     "quetzal f",
     charset::CodePageId::Cp437,
     {{1, 1, "My Quetzal File.zip", false, false}},
     {},
     true},
    {"a link is looked at through",
     "LINK.ZIP      quetzal\r\nDIR.ZIP       quetzal too\r\n",
     {"real.dat", "sub/", "link.zip>real.dat", "dir.zip>sub"},
     "quetzal",
     charset::CodePageId::Cp437,
     {{1, 1, "LINK.ZIP", false, false}, {1, 2, "DIR.ZIP", true, false}}},
};

TEST_F(BoardFindTest, TheLinesThatHoldTheTextReadAsOnALoadedList) {
  for (size_t c = 0; c < kLinesCases.size(); ++c) {
    const LinesCase& k = kLinesCases[c];
    SCOPED_TRACE(k.what);
    const std::string dir = "CASE" + std::to_string(c);
    if (!k.list.empty()) Put(dir + "/FILES.BBS", k.list);
    MakeDirs(Host(dir));
    for (const std::string& f : k.files) {
      if (f.back() == '/') {
        MakeDirs(Host(dir + "/" + f));
      } else if (const size_t to = f.find('>'); to != std::string::npos) {
        std::filesystem::create_symlink(f.substr(to + 1), Host(dir + "/" + f.substr(0, to)));
      } else {
        Put(dir + "/" + f, "x");
      }
    }
    AreaTableRecord table;
    AreaSlot& area = table.Add();
    area.Name = "Case";
    area.ListDir = "C:\\" + dir + "\\";
    area.FileDir = k.noFileDir ? "C:\\" + dir + "\\NONE\\" : "C:\\" + dir + "\\";
    IgnorePatterns ignore;
    ignore.Every = k.ignore;
    dos::SetNameRule(k.longNames ? dos::NameRule::Long : dos::NameRule::Dos);
    std::vector<Shown> shown;
    for (const BoardMatch& m :
         FindInBoard(table, k.part, board_.StartStamp, charset::CodePage(k.page), ignore))
      shown.push_back({m.Slot, m.Entry, std::string(m.Name.View()), m.Missing, m.Unlisted});
    dos::SetNameRule(dos::NameRule::Dos);
    EXPECT_EQ(shown, k.wanted);
  }
}

}  // namespace
