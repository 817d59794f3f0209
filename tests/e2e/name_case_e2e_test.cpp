// A real area as an FTP mirror lays it out: lower-case names on disk, a
// list written as "name  date time  size Bytes" with two blanks after the
// name, the list itself among the files. zub reads every line as its author
// wrote it and keeps the letters of every name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kChooserLine = "Use the cursor keys to choose the file area you wish to edit";

// The names of the area, as the mirror wrote them: 8 and 10 characters.
const std::vector<std::string> kNames = {"2all.zip",   "550_util.zip", "8250.doc",   "beep.zip",
                                         "jump20.zip", "mouse.com",    "zmodem.zip", "readme10.txt"};

std::string MirrorLine(const std::string& name, int i) {
  return name + "  12/15/2010 06:34 PM  " + std::to_string(11258 + i) + " Bytes";
}

class NameCaseEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeDirs(tree / "c/BBS");
    MakeDirs(tree / "c/FILES/MIRROR");
    MakeDirs(tree / "c/FILES/UTIL");
    WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("Mirror", "C:\\FILES\\MIRROR\\", ""),
                                                AreaRecord("Utilities", "C:\\FILES\\UTIL\\", "")}));
    for (size_t i = 0; i < kNames.size(); ++i) {
      list += MirrorLine(kNames[i], static_cast<int>(i)) + "\r\n";
      WriteFile(tree / ("c/FILES/MIRROR/" + kNames[i]), kNames[i]);
    }
    WriteFile(tree / "c/FILES/MIRROR/files.bbs", list);
    WriteFile(tree / "c/FILES/MIRROR/README.md", "a new upload");
  }

  std::unique_ptr<TmuxSession> StartZub() {
    return std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                         tree.path(),
                                         std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"}});
  }
  // Opens the Mirror area from the chooser.
  void OpenMirror(TmuxSession& zub) {
    ASSERT_TRUE(zub.WaitFor(kChooserLine)) << zub.Screen();
    zub.Keys("Enter");
    ASSERT_TRUE(zub.WaitFor("F1=Save F2=Del")) << zub.Screen();
  }
  std::string List() const { return ReadFile(tree / "c/FILES/MIRROR/files.bbs"); }

  TempDir tree;
  std::string list;
};

TEST_F(NameCaseEndToEnd, EveryLineIsReadAsWrittenAndAnUntouchedSaveAsksOnlyOfTheNewUpload) {
  auto zub = StartZub();
  OpenMirror(*zub);
  // Each listed file found, its text whole; the upload as it stands on disk;
  // the list itself is no file of the area.
  for (size_t i = 0; i < kNames.size(); ++i) {
    const std::string row = zub->Line(3 + static_cast<int>(i));
    EXPECT_EQ(row.substr(0, 14), (kNames[i] + "              ").substr(0, 14)) << zub->Screen();
    EXPECT_EQ(row.substr(22, 3), "   ") << row;  // not missing
    EXPECT_EQ(row.substr(31, 10), "12/15/2010") << row;
  }
  EXPECT_EQ(zub->Line(11).substr(0, 9), "README.md") << zub->Screen();
  EXPECT_EQ(zub->Line(12), "") << zub->Screen();

  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Purge README.md from disk? >")) << zub->Screen();
  zub->Text("n");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  EXPECT_EQ(List(), list);
  EXPECT_TRUE(PathExists(tree / "c/FILES/MIRROR/README.md"));
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

TEST_F(NameCaseEndToEnd, EditsRenamesMovesAndNewFilesKeepLayoutAndLetters) {
  auto zub = StartZub();
  OpenMirror(*zub);
  // jump20.zip, a ten-character name: its text edited at the end.
  for (int i = 0; i < 4; ++i) zub->Keys("Down");
  zub->Keys("End");
  zub->Text(" mirror");
  // 8250.doc renamed, in lower case as typed.
  zub->Keys("Up Up");
  zub->Keys("F6");
  zub->Keys("C-e");
  zub->Text("8250new.doc");
  zub->Keys("Enter");
  ASSERT_TRUE(zub->WaitFor("8250new.doc")) << zub->Screen();
  // 550_util.zip moved to Utilities; the upload kept with a description.
  zub->Keys("Up");
  zub->Keys("F3");
  for (int i = 0; i < 7; ++i) zub->Keys("Down");
  zub->Keys("C-e");
  zub->Text("A new upload");  // described: kept
  zub->Keys("F1");
  ASSERT_TRUE(zub->WaitFor("Select an area to move 550_util.zip to:")) << zub->Screen();
  zub->Keys("Down Enter");
  ASSERT_TRUE(zub->WaitFor(kChooserLine)) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);

  EXPECT_EQ(List(), MirrorLine("2all.zip", 0) + "\r\n" + MirrorLine("8250new.doc", 2) + "\r\n" +
                        MirrorLine("beep.zip", 3) + "\r\n" + MirrorLine("jump20.zip", 4) + " mirror\r\n" +
                        MirrorLine("mouse.com", 5) + "\r\n" + MirrorLine("zmodem.zip", 6) + "\r\n" +
                        MirrorLine("readme10.txt", 7) + "\r\n" + "README.md     A new upload\r\n");
  EXPECT_TRUE(PathExists(tree / "c/FILES/MIRROR/8250new.doc"));
  EXPECT_FALSE(PathExists(tree / "c/FILES/MIRROR/8250NEW.DOC"));
  EXPECT_TRUE(PathExists(tree / "c/FILES/UTIL/550_util.zip"));
  EXPECT_FALSE(PathExists(tree / "c/FILES/UTIL/550_UTIL.ZIP"));
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/files.bbs"), MirrorLine("550_util.zip", 1) + "\r\n");
  EXPECT_TRUE(PathExists(tree / "c/FILES/MIRROR/README.md"));
}

}  // namespace
