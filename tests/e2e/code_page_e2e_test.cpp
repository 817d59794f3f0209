// A board outside the US in a real terminal: a CP866 list and a UTF-8 list
// under code-page in zub.conf show their letters, Ctrl-F takes a word in the
// other case, a description typed in the board's letters is saved in its
// bytes and reads back the same; every corpus list saved untouched under
// another code page stays byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kChooserLine = "Use the cursor keys to choose the file area you wish to edit";

class CodePageEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeUtilitiesBoard(tree.path());
  }
  // A board of the given code page whose one area's list is `list`, its
  // files all on disk.
  void Board(const std::string& page, const std::string& list, const std::vector<std::string>& files) {
    WriteFile(tree / "c/BBS/zub.conf", "# a board abroad\ncode-page = " + page + "\n");
    WriteFile(tree / "c/FILES/UTIL/files.bbs", list);
    for (const std::string& f : files) {
      WriteFile(tree / "c/FILES/UTIL" + "/" + f, f);
      SetFileDate(tree / "c/FILES/UTIL" + "/" + f, 1996, 6, 21);
    }
  }
  std::unique_ptr<TmuxSession> OpenZub() {
    auto zub = std::make_unique<TmuxSession>(
        std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(),
        std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"}, {"LANG", "C.UTF-8"}});
    EXPECT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
    zub->Keys("Enter");
    EXPECT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
    return zub;
  }
  static void Find(TmuxSession& zub, const std::string& text) {
    zub.Keys("C-f");
    ASSERT_TRUE(zub.WaitFor("Find text >")) << zub.Screen();
    zub.Text(text);
    ASSERT_TRUE(zub.WaitFor("Find text >" + text)) << zub.Screen();  // the echo in its letters
    zub.Keys("Enter");
  }
  static void SaveAndEnd(TmuxSession& zub) {
    zub.Keys("F1");
    ASSERT_TRUE(zub.WaitFor(kChooserLine)) << zub.Screen();
    zub.Keys("Escape");
    EXPECT_EQ(zub.WaitExit(), 0);
  }
  std::string List() { return ReadFile(tree / "c/FILES/UTIL/files.bbs"); }
  TempDir tree;
};

// "Архиватор для DOS", "Книги и журналы", "Редактор" in CP866.
const std::string kArchiver866 = "\x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0 \xA4\xAB\xEF DOS";
const std::string kBooks866 = "\x8A\xAD\xA8\xA3\xA8 \xA8 \xA6\xE3\xE0\xAD\xA0\xAB\xEB";
const std::string kEditor866 = "\x90\xA5\xA4\xA0\xAA\xE2\xAE\xE0";

TEST_F(CodePageEndToEnd, A866ListShowsFindsAndTakesCyrillic) {
  const std::string list = ListLine("ARCHIVE.ZIP", kArchiver866) + ListLine("BOOKS.ZIP", kBooks866) +
                           ListLine("HEXED.ZIP", "Hex editor");
  Board("866", list, {"ARCHIVE.ZIP", "BOOKS.ZIP", "HEXED.ZIP"});
  auto zub = OpenZub();
  ASSERT_TRUE(zub->WaitFor("Архиватор для DOS")) << zub->Screen();
  ASSERT_TRUE(zub->WaitFor("Книги и журналы")) << zub->Screen();
  // The capitals find the small letters: the cursor goes to BOOKS.ZIP.
  Find(*zub, "ЖУРНАЛЫ");
  ASSERT_TRUE(zub->WaitFor(" 2/3")) << zub->Screen();
  // A description typed in Cyrillic; é, which 866 has not, changes nothing.
  zub->Keys("Down C-e");
  zub->Text("Ред");
  zub->Text("é");
  zub->Text("актор");
  ASSERT_TRUE(zub->WaitFor("Редактор")) << zub->Screen();
  zub->Keys("Down");
  SaveAndEnd(*zub);
  EXPECT_EQ(List(), ListLine("ARCHIVE.ZIP", kArchiver866) + ListLine("BOOKS.ZIP", kBooks866) +
                        ListLine("HEXED.ZIP", kEditor866));
  // It reads back as typed.
  auto again = OpenZub();
  EXPECT_TRUE(again->WaitFor("Редактор")) << again->Screen();
  again->Keys("Escape");
  EXPECT_TRUE(again->WaitFor(kChooserLine)) << again->Screen();
}

TEST_F(CodePageEndToEnd, AUtf8ListShowsEditsAndSavesInUtf8) {
  const std::string broken = ListLine("BROKEN.ZIP", "bad \xFF byte");
  const std::string list = ListLine("TEXT.ZIP", "Text") +
                           ListLine("BUCHER.ZIP",
                                    "B\xC3\xBC"
                                    "cher \xC3\xBC"
                                    "ber \xC3\x84rzte") +
                           broken;
  Board("utf-8", list, {"TEXT.ZIP", "BUCHER.ZIP", "BROKEN.ZIP"});
  auto zub = OpenZub();
  ASSERT_TRUE(zub->WaitFor("Bücher über Ärzte")) << zub->Screen();
  ASSERT_TRUE(zub->WaitFor("bad \xEF\xBF\xBD byte")) << zub->Screen();  // the mark
  Find(*zub, "äRZTE");
  ASSERT_TRUE(zub->WaitFor(" 2/3")) << zub->Screen();
  // Letters of two bytes each take a column each: after 48 of them the 47
  // columns show the mark, 44 letters and the cursor's place past them.
  zub->Keys("Up C-e");
  std::string letters;
  for (int i = 0; i < 48; ++i) letters += "ж";
  zub->Text(letters);
  std::string shown = "←";
  for (int i = 0; i < 44; ++i) shown += "ж";
  ASSERT_TRUE(zub->WaitFor("TEXT.ZIP      06/21/96         " + shown)) << zub->Screen();
  EXPECT_EQ(zub->Line(3), "TEXT.ZIP      06/21/96         " + shown);  // in its 47 columns
  zub->Keys("Down");
  SaveAndEnd(*zub);
  EXPECT_EQ(List(), ListLine("TEXT.ZIP", letters) +
                        ListLine("BUCHER.ZIP",
                                 "B\xC3\xBC"
                                 "cher \xC3\xBC"
                                 "ber \xC3\x84rzte") +
                        broken);
}

// Every corpus list opened and saved with F1 in each of these code pages
// stays byte for byte.
TEST_F(CodePageEndToEnd, EveryCorpusListSavedUntouchedStaysByteForByte) {
  const char* lists[] = {"files_bbs-aminet_amiga_cdrom-walnut_creek.bbs",
                         "files_bbs-aminet_cd_10-1996.bbs",
                         "files_bbs-cpm_cdrom-walnut_creek-1994.bbs",
                         "files_bbs-expanding_your_bbs-david_wolfe-1995.bbs",
                         "files_bbs-gus_archive-toastednet_org.bbs",
                         "files_bbs-night_owl_7-1992.bbs",
                         "files_bbs-project_gutenberg_cdrom-walnut_creek-1994.bbs",
                         "files_bbs-unknown1.bbs"};
  for (const char* page : {"866", "utf-8", "1252"}) {
    for (const char* name : lists) {
      SCOPED_TRACE(std::string(page) + " " + name);
      const std::string list = CorpusList(name);
      Board(page, list, {});
      auto zub = OpenZub();
      SaveAndEnd(*zub);
      EXPECT_EQ(List(), list);
    }
  }
}

}  // namespace
