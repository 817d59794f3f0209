// Ctrl-G in a real terminal: archives of every kind a board held describe
// themselves, a long read stops on Esc, and line 2 says why when nothing
// came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/archive_maker.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_archives.h"

namespace {

class OwnDescriptionEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    MakeDirs(tree / "c/BBS");
    MakeDirs(tree / "c/FILES/UP");
    WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("Uploads", "C:\\FILES\\UP\\", "")}));
  }
  std::unique_ptr<TmuxSession> StartZub() {
    return std::make_unique<TmuxSession>(std::vector<std::string>{BuildDir() + "/zub", "RA=C:\\BBS"},
                                         tree.path(),
                                         std::map<std::string, std::string>{{"ZUB_DRIVE_C", tree / "c"}});
  }
  void Open(TmuxSession& zub) {
    ASSERT_TRUE(zub.WaitFor("Escape to Quit")) << zub.Screen();
    zub.Keys("Enter");
    ASSERT_TRUE(zub.WaitFor("F1=Save F2=Del")) << zub.Screen();
  }
  TempDir tree;
};

TEST_F(OwnDescriptionEndToEnd, ArjArcAndDeflate64ZipDescribeThemselves) {
  struct Made {
    const char* name;
    ToolArchive kind;
  };
  const Made made[] = {{"M1.ARJ", ToolArchive::ArjMethod1},
                       {"M4.ARJ", ToolArchive::ArjMethod4},
                       {"OLD.ARC", ToolArchive::Arc},
                       {"D64.ZIP", ToolArchive::ZipDeflate64}};
  std::vector<std::string> names;
  for (const Made& m : made) {
    if (!Installed(MakerOf(m.kind)) || !Installed("unar"))
      GTEST_SKIP() << MakerOf(m.kind) << " or unar missing";
    const std::string bytes =
        MakeToolArchive(m.kind, {{"README.TXT", CompressibleText(20000)},
                                 {"FILE_ID.DIZ", std::string("Made by ") + MakerOf(m.kind) + "\r\n"}});
    ASSERT_FALSE(bytes.empty()) << m.name;
    WriteFile(tree / ("c/FILES/UP/" + std::string(m.name)), bytes);
    names.push_back(m.name);
  }
  auto zub = StartZub();
  Open(*zub);
  // The rows follow the directory search: each file gets its own Ctrl-G.
  for (size_t i = 0; i < names.size(); ++i) {
    zub->Keys("C-g");
    zub->Keys("Down");
  }
  for (const Made& m : made) {
    const std::string text = std::string("Made by ") + MakerOf(m.kind);
    EXPECT_TRUE(zub->WaitFor(text)) << m.name << "\n" << zub->Screen();
  }
  // Leaving with those changes asks; Y leaves them.
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Abandon all changes?")) << zub->Screen();
  zub->Text("y");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
}

TEST_F(OwnDescriptionEndToEnd, EscStopsALongReadAndANonGifSaysSo) {
  WriteFile(tree / "c/FILES/UP/SLOW.TBZ", MakeArchiveAfterLargeMember(ArchiveKind::TarBzip2, 250LL << 20,
                                                                      {{"FILE_ID.DIZ", "Never shown"}}));
  WriteFile(tree / "c/FILES/UP/TEXT.GIF", "no picture, no archive");
  auto zub = StartZub();
  Open(*zub);
  ASSERT_TRUE(zub->WaitFor("SLOW.TBZ")) << zub->Screen();
  const int slowRow = zub->Line(3).rfind("SLOW.TBZ", 0) == 0 ? 3 : 4;
  if (slowRow == 4) zub->Keys("Down");
  zub->Keys("C-g");
  zub->Keys("Escape");  // typed while the read goes on
  EXPECT_TRUE(zub->WaitFor("R E A D I N G   S T O P P E D")) << zub->Screen();
  EXPECT_NE(zub->Line(slowRow).find("*** No Description! ***"), std::string::npos) << zub->Screen();
  // The other row: a .GIF that is no picture.
  zub->Keys(slowRow == 3 ? "Down" : "Up");
  zub->Keys("C-g");
  EXPECT_TRUE(zub->WaitFor("T E X T . G I F   I S   N O   G I F   P I C T U R E")) << zub->Screen();
  zub->Keys("Escape");
  ASSERT_TRUE(zub->WaitFor("Escape to Quit")) << zub->Screen();
  zub->Keys("Escape");
  EXPECT_EQ(zub->WaitExit(), 0);
  EXPECT_FALSE(PathExists(tree / "c/FILES/UP/files.bbs") && ReadFile(tree / "c/FILES/UP/files.bbs") != "");
}

}  // namespace
