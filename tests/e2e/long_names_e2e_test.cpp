// An area of an FTP-fed Linux board: long names, names with blanks, UTF-8
// names and DOS names side by side. With long-names = yes in zub.conf zub
// lists, describes, saves, moves and renames every one of them; by default
// it lists the DOS names and says how many files it passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kChooserLine = "Use the cursor keys to choose the file area you wish to edit";
const std::string kLong = "my-long-release-name-v2.1.tar.gz";
const std::string kBlanks = "Name With Spaces.zip";
const std::string kUber =
    "\xC3\x9c"
    "berblick.zip";

class LongNamesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeDirs(tree / "c/BBS");
    MakeDirs(tree / "c/FILES/UP");
    MakeDirs(tree / "c/FILES/UTIL");
    WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("Uploads", "C:\\FILES\\UP\\", ""),
                                                AreaRecord("Utilities", "C:\\FILES\\UTIL\\", "")}));
    // Three listed, as a long-name list writes them; two new uploads.
    list = ListLine("GAME.ZIP", "A DOS game") + kLong + "  The release\r\n\"" + kBlanks + "\"  Spaced\r\n";
    WriteFile(tree / "c/FILES/UP/files.bbs", list);
    for (const std::string& name :
         {std::string("GAME.ZIP"), kLong, kBlanks, kUber, std::string("photo.jpeg")})
      WriteFile(tree / ("c/FILES/UP/" + name), name);
  }

  // Long names on, and the area down to one listed file, GAME.ZIP.
  void OnlyAListedDosName() {
    WriteFile(tree / "c/BBS/zub.conf", "long-names = yes\n");
    list = ListLine("GAME.ZIP", "A DOS game");
    WriteFile(tree / "c/FILES/UP/files.bbs", list);
    for (const std::string& name : {kLong, kBlanks, kUber, std::string("photo.jpeg")})
      std::filesystem::remove(tree / ("c/FILES/UP/" + name));
  }

  std::unique_ptr<TmuxSession> StartZub(int cols = 80, int lines = 25) {
    return std::make_unique<TmuxSession>(
        std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"}, tree.path(),
        std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"}}, cols, lines);
  }
  void OpenUploads(TmuxSession& zub) {
    ASSERT_TRUE(zub.WaitFor(kChooserLine)) << zub.Screen();
    zub.Keys("Enter");
    ASSERT_TRUE(zub.WaitFor("F1=Save F2=Del")) << zub.Screen();
  }
  // The row of the entry whose name starts so, or 0.
  static int RowOf(TmuxSession& zub, const std::string& start) {
    for (int row = 3; row <= 23; ++row)
      if (zub.Line(row).rfind(start, 0) == 0) return row;
    return 0;
  }
  std::string Check() {
    return RunCommand("cd " + ShellQuote(tree / "c") + " && ZUB_DRIVE_C=" + ShellQuote(tree / "c") + " " +
                      ShellQuote(BuildDir() + "/zub") + " 'RA=C:\\BBS' --check 2>&1");
  }

  TempDir tree;
  std::string list;
};

TEST_F(LongNamesEndToEnd, EveryNameIsListedDescribedSavedMovedAndRenamed) {
  WriteFile(tree / "c/BBS/zub.conf", "long-names = yes\n");
  auto zub = StartZub();
  OpenUploads(*zub);
  // The listed three found, the two uploads new at the end (in the order
  // the directory gives them).
  EXPECT_EQ(zub->Line(3).substr(0, 8), "GAME.ZIP") << zub->Screen();
  EXPECT_NE(zub->Line(3).find("A DOS game"), std::string::npos) << zub->Screen();
  EXPECT_NE(zub->Line(4).find("The release"), std::string::npos) << zub->Screen();
  EXPECT_NE(zub->Line(5).find("Spaced"), std::string::npos) << zub->Screen();
  // (A name longer than the column shows its start and a mark.)
  const int uber = RowOf(*zub, kUber.substr(0, 13) + "\xC2\xBB");
  const int photo = RowOf(*zub, "photo.jpeg");
  ASSERT_TRUE((uber == 6 && photo == 7) || (uber == 7 && photo == 6)) << zub->Screen();
  EXPECT_EQ(zub->Line(8), "") << zub->Screen();
  // The long name's whole on line 2 while the cursor is on it.
  zub->Keys("Down");
  ASSERT_TRUE(zub->WaitFor(kLong)) << zub->Screen();
  // Both uploads described, so that the save keeps them.
  for (int row = 4; row < 6; ++row) zub->Keys("Down");
  zub->Keys("C-e");
  zub->Text(uber == 6 ? "Overview" : "A photo");
  zub->Keys("Down");
  zub->Keys("C-e");
  zub->Text(uber == 7 ? "Overview" : "A photo");
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  const std::string saved = ReadFile(tree / "c/FILES/UP/files.bbs");
  EXPECT_EQ(saved.substr(0, list.size()), list);
  EXPECT_NE(saved.find(kUber + "  Overview\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("photo.jpeg    A photo\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.size(), list.size() + (kUber + "  Overview\r\n").size() + 23);

  // Opened again, every entry is its file: nothing missing, nothing new,
  // and a save without a change asks nothing and writes the same bytes.
  OpenUploads(*zub);
  const std::string screen = zub->Screen();
  EXPECT_EQ(screen.find("No Description"), std::string::npos) << screen;
  EXPECT_EQ(zub->Line(8), "") << screen;
  EXPECT_EQ(Check(), "");

  // Name With Spaces.zip moved to Utilities (F3, then the area at F1);
  // photo.jpeg renamed to a name with a blank (F6).
  zub->Keys("Down Down");
  zub->Keys("F3");
  const int photoRow = RowOf(*zub, "photo.jpeg");
  ASSERT_NE(photoRow, 0) << zub->Screen();
  for (int row = 5; row < photoRow; ++row) zub->Keys("Down");
  zub->Keys("F6");
  zub->Keys("C-e");
  for (int i = 0; i < 10; ++i) zub->Keys("BSpace");
  zub->Text("holiday photo.jpeg");
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("holiday photo")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Select an area to move " + kBlanks + " to:")) << zub->Screen();
  zub->Keys("Down Enter");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);

  EXPECT_FALSE(PathExists(tree / ("c/FILES/UP/" + kBlanks)));
  EXPECT_EQ(ReadFile(tree / ("c/FILES/UTIL/" + kBlanks)), kBlanks);
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/files.bbs"), "\"" + kBlanks + "\"  Spaced\r\n");
  EXPECT_FALSE(PathExists(tree / "c/FILES/UP/photo.jpeg"));
  EXPECT_EQ(ReadFile(tree / "c/FILES/UP/holiday photo.jpeg"), "photo.jpeg");
  const std::string after = ReadFile(tree / "c/FILES/UP/files.bbs");
  EXPECT_EQ(after.find(kBlanks), std::string::npos) << after;
  EXPECT_EQ(after.find("photo.jpeg    "), std::string::npos) << after;
  EXPECT_NE(after.find("\"holiday photo.jpeg\"  A photo\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find(kLong + "  The release\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find(kUber + "  Overview\r\n"), std::string::npos) << after;
  // Both areas in step with their files.
  EXPECT_EQ(Check(), "");
}

// F6 on an 80 x 24 terminal: a listed file renamed to a name of 200 bytes,
// typed into a field that scrolls along the row, then back to its DOS
// name; each time on disk and in the list.
TEST_F(LongNamesEndToEnd, F6RenamesToANameOf200BytesAndBack) {
  OnlyAListedDosName();
  std::string name;
  for (int i = 1; name.size() < 196; ++i) name += "Release part " + std::to_string(i) + " ";
  name.resize(196);
  name += ".zip";

  auto zub = StartZub(80, 24);
  OpenUploads(*zub);
  zub->Keys("F6");
  zub->Keys("C-e");
  zub->Text(name);
  // The field shows the end of the name typed, the start scrolled off.
  ASSERT_TRUE(zub->WaitFor(name.substr(name.size() - 60))) << zub->Screen();
  zub->Keys("Enter");
  // The row shows the name's start and its mark, and nothing of the field
  // is left past its description.
  ASSERT_TRUE(zub->WaitFor(name.substr(0, 12) + "\xC2\xBB")) << zub->Screen();
  EXPECT_TRUE(zub->Line(3).ends_with("A DOS game")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  EXPECT_EQ(ReadFile(tree / ("c/FILES/UP/" + name)), "GAME.ZIP");
  EXPECT_FALSE(PathExists(tree / "c/FILES/UP/GAME.ZIP"));
  EXPECT_EQ(ReadFile(tree / "c/FILES/UP/files.bbs"), "\"" + name + "\"  A DOS game\r\n");
  EXPECT_EQ(Check(), "");

  // Opened again, line 2 shows as much of the whole name as it holds.
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor(" " + name.substr(0, 78))) << zub->Screen();
  ASSERT_EQ(zub->Line(3).rfind(name.substr(0, 12), 0), 0u) << zub->Screen();
  zub->Keys("F6");
  zub->Keys("C-e");
  zub->Text("GAME.ZIP");
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("GAME.ZIP ")) << zub->Screen();
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/FILES/UP/GAME.ZIP"), "GAME.ZIP");
  EXPECT_FALSE(PathExists(tree / ("c/FILES/UP/" + name)));
  // The line keeps the layout the long name gave it: the name, two
  // blanks, the text.
  EXPECT_EQ(ReadFile(tree / "c/FILES/UP/files.bbs"), "GAME.ZIP  A DOS game\r\n");
  EXPECT_EQ(Check(), "");
}

// The save's questions and texts fit the 80 columns whatever the name: a
// new upload of a 70-byte name is asked about in one line, with its keys.
TEST_F(LongNamesEndToEnd, APurgeQuestionOfALongNameFitsTheLine) {
  OnlyAListedDosName();
  const std::string name = "an-upload-with-a-name-of-seventy-bytes-as-ftp-clients-leave-them-1.zip";
  ASSERT_EQ(name.size(), 70u);
  WriteFile(tree / ("c/FILES/UP/" + name), "new");

  auto zub = StartZub(80, 24);
  OpenUploads(*zub);
  const std::string row3 = zub->Line(3);
  zub->Keys("F1");
  const std::string asked = " Purge " + name.substr(0, 46) + "\xC2\xBB from disk? > N y/N/o/Esc";
  ASSERT_TRUE(zub->WaitFor(asked)) << zub->Screen();
  EXPECT_EQ(zub->Line(2), asked) << zub->Screen();
  EXPECT_EQ(zub->Line(3), row3) << "the answer ran on past line 2\n" << zub->Screen();
  zub->Text("y");  // an answer of one key ends the question
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_FALSE(PathExists(tree / ("c/FILES/UP/" + name)));
  EXPECT_EQ(ReadFile(tree / "c/FILES/UP/files.bbs"), list);
}

TEST_F(LongNamesEndToEnd, ByDefaultTheFilesPassedOverAreCountedAndChecked) {
  list = ListLine("GAME.ZIP", "A DOS game");
  WriteFile(tree / "c/FILES/UP/files.bbs", list);
  auto zub = StartZub();
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Enter");
  // Only GAME.ZIP is a DOS name (photo.jpeg's extension has four
  // letters): the other four are passed over and counted on line 2.
  ASSERT_TRUE(zub->WaitFor("passed over")) << zub->Screen();
  EXPECT_NE(zub->Line(2).find("4 files passed over: no DOS names (zub.conf long-names)"), std::string::npos)
      << zub->Screen();
  EXPECT_EQ(zub->Line(3).substr(0, 8), "GAME.ZIP") << zub->Screen();
  EXPECT_EQ(zub->Line(4), "") << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_EQ(ReadFile(tree / "c/FILES/UP/files.bbs"), list);
  EXPECT_EQ(Check(), "Uploads\tignored\t" + kBlanks + "\nUploads\tignored\t" + kLong +
                         "\nUploads\tignored\tphoto.jpeg\n" + "Uploads\tignored\t" + kUber + "\n");
}

}  // namespace
