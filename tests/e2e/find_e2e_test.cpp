// Finding one's way in a list of thousands, in a real terminal: Ctrl-F and
// Ctrl-L, the first and the last entry, the position on the last line, and
// the area chooser that comes back on the area just visited.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kCount = 6349;

// 6,349 lines: files F00001.ZIP.. with a description each; JUMP20.ZIP at
// line 2,973 and JUMP21.ZIP at 5,000, a continuation line at 4,001 that
// jumps too, and a name and description in the PC's letters at 6,000.
std::string LongList() {
  std::string list;
  for (int i = 1; i <= kCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05d.ZIP", i);
    if (i == 2973) {
      list += ListLine("JUMP20.ZIP", "Jump and run game, level 20");
    } else if (i == 5000) {
      list += ListLine("JUMP21.ZIP", "Jump and run game, level 21");
    } else if (i == 4001) {
      list += "                              | the fox jumps over the lazy dog\r\n";
    } else if (i == 6000) {
      list += ListLine("M\x9ALLER.ZIP", "Caf\x82 M\x81ller's menu");
    } else {
      list += ListLine(name, "File number " + std::to_string(i) + " of the long list");
    }
  }
  return list;
}

class FindEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeDirs(tree / "c/BBS");
    MakeDirs(tree / "c/FILES/LONG");
    MakeDirs(tree / "c/LISTS/LONG");
    MakeDirs(tree / "c/FILES/SHORT");
    // The long list lies apart from its files, so that it is the whole area.
    WriteFile(tree / "c/BBS/FILES.RA",
              FilesRa({AreaRecord("Short area", "C:\\FILES\\SHORT\\", ""),
                       AreaRecord("Long area", "C:\\FILES\\LONG\\", "C:\\LISTS\\LONG\\")}));
    WriteFile(tree / "c/LISTS/LONG/files.bbs", list);
    WriteFile(tree / "c/FILES/SHORT/files.bbs", ListLine("ONLY.ZIP", "The only file"));
    zub = std::make_unique<TmuxSession>(
        std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(),
        std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"},
                                           {"ZUB_CLOCK", "2026-12-20 10:30:00"}});
    ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
    zub->Keys("Down Enter");
    ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
    ASSERT_TRUE(zub->WaitFor(" 1/6349")) << zub->Screen();
  }

  // The last line: the position at its right end (the blank after it is
  // its own), nothing else.
  std::string Position() { return zub->Line(25); }
  static std::string At(const std::string& position) {
    return std::string(80 - position.size() - 1, ' ') + position;
  }
  // Ctrl-F, the text typed at its prompt, and the key that ends it.
  void Find(const std::string& text, const char* end = "Enter") {
    zub->Keys("C-f");
    ASSERT_TRUE(zub->WaitFor("  Find text >")) << zub->Screen();
    if (!text.empty()) zub->Text(text);
    zub->Keys(end);
  }
  // After `keys`, the position shows `position` and the row of that entry,
  // at `line`, starts with `name`.
  void ExpectAt(const std::string& position, int line, const std::string& name) {
    EXPECT_TRUE(zub->WaitFor(" " + position)) << zub->Screen();
    EXPECT_EQ(Position(), At(position)) << zub->Screen();
    EXPECT_EQ(zub->Line(line).substr(0, name.size()), name) << zub->Screen();
  }

  TempDir tree;
  const std::string list = LongList();
  std::unique_ptr<TmuxSession> zub;
};

TEST_F(FindEndToEnd, CtrlFFindsAndCtrlLFindsTheNext) {
  EXPECT_EQ(Position(), At("1/6349"));
  Find("jump20");
  // Page 136 of 22 rows: entries 2,971 to 2,992; JUMP20.ZIP on its third row.
  ExpectAt("2973/6349", 5, "JUMP20.ZIP    12/20/26 M       Jump and run game, level 20");
  EXPECT_EQ(zub->Line(3).substr(0, 10), "F02971.ZIP");
  EXPECT_NE(zub->Line(2).find("F1=Save F2=Del"), std::string::npos);

  // "JUMP": the next after the cursor, a continuation line, then round the
  // end back to the first.
  Find("JUMP");
  ExpectAt("4001/6349", 21, "                              | the fox jumps over");
  zub->Keys("C-l");
  ExpectAt("5000/6349", 8, "JUMP21.ZIP");
  zub->Keys("C-l");
  ExpectAt("2973/6349", 5, "JUMP20.ZIP");

  // The PC's letters in either case.
  Find("caf\xc3\xa9 m\xc3\xbcller");               // typed as UTF-8: é, ü
  ExpectAt("6000/6349", 18, "M\xc3\x9cLLER.ZIP");  // Ü

  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  EXPECT_EQ(ReadFile(tree / "c/LISTS/LONG/files.bbs"), list);
}

TEST_F(FindEndToEnd, NotFoundBeepsAndSaysSoAndEscCallsTheFindOff) {
  zub->Keys("Down Down");
  ExpectAt("3/6349", 5, "F00003.ZIP");
  Find("quetzal");
  ASSERT_TRUE(zub->WaitFor("T E X T   N O T   F O U N D")) << zub->Screen();
  EXPECT_EQ(Position(), At("3/6349"));
  EXPECT_EQ(zub->Line(3).substr(0, 10), "F00001.ZIP");
  zub->Keys("Down");  // the next key brings the key help back
  ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
  ExpectAt("4/6349", 6, "F00004.ZIP");

  Find("jump20", "Escape");
  ASSERT_TRUE(zub->WaitFor("F1=Save F2=Del")) << zub->Screen();
  EXPECT_EQ(Position(), At("4/6349"));
  EXPECT_TRUE(zub->Running());

  // An empty text finds nothing.
  Find("");
  ASSERT_TRUE(zub->WaitFor("T E X T   N O T   F O U N D")) << zub->Screen();
  EXPECT_EQ(Position(), At("4/6349"));
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
}

// Ctrl-End, Ctrl-Home, Ctrl-PgDn, Ctrl-PgUp: the page PgDn and PgUp show
// there; nothing typed into a description, and F1 writes the list as it was.
TEST_F(FindEndToEnd, TheFirstAndTheLastEntry) {
  zub->Keys("C-End");
  // The last page starts at entry 6,337: the last entry is its 13th row.
  ExpectAt("6349/6349", 15, "F06349.ZIP");
  EXPECT_EQ(zub->Line(3).substr(0, 10), "F06337.ZIP");
  EXPECT_EQ(zub->Line(16), "");
  zub->Keys("C-Home");
  ExpectAt("1/6349", 3, "F00001.ZIP");
  zub->Keys("C-NPage");
  ExpectAt("6349/6349", 15, "F06349.ZIP");
  zub->Keys("PPage");
  ExpectAt("6315/6349", 3, "F06315.ZIP");
  zub->Keys("C-PPage");
  ExpectAt("1/6349", 3, "F00001.ZIP");
  zub->Keys("PgDn");
  ExpectAt("23/6349", 3, "F00023.ZIP");
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  EXPECT_EQ(ReadFile(tree / "c/LISTS/LONG/files.bbs"), list);
}

// After the visit the chooser highlights the long area: Enter opens it
// again. F10 names the keys.
TEST_F(FindEndToEnd, TheChooserComesBackOnTheAreaJustVisited) {
  zub->Keys("F10");
  ASSERT_TRUE(zub->WaitFor("^F Find text     ^L Find next")) << zub->Screen();
  EXPECT_NE(zub->Screen().find("^Home ^PgUp Top  ^End ^PgDn End"), std::string::npos) << zub->Screen();
  zub->Keys("Space");
  ASSERT_TRUE(zub->WaitGone("Quick Help!")) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  // The highlight (yellow on red) is on the second area's row.
  const std::string coloured = zub->ScreenWithColours();
  const size_t longRow = coloured.find("Long area");
  const size_t shortRow = coloured.find("Short area");
  ASSERT_NE(longRow, std::string::npos) << coloured;
  ASSERT_NE(shortRow, std::string::npos) << coloured;
  EXPECT_NE(coloured.substr(longRow - 12, 12).find("41m"), std::string::npos) << coloured;
  EXPECT_EQ(coloured.substr(shortRow - 12, 12).find("41m"), std::string::npos) << coloured;
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor(" 1/6349")) << zub->Screen();
  EXPECT_EQ(zub->Line(3).substr(0, 10), "F00001.ZIP");
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

}  // namespace
