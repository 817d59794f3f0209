// Start-up: the command line, the settings file, board_.StartStamp, the banner and
// the big-screen switch.
#include "editor/shell/start_up.h"

#include <cstring>
#include <string>

#include "tests/editor/shell/shell_fixture.h"
#include "tests/support/screen.h"

namespace {

using shell::SetArgs;

class StartUpTest : public shell::ShellTest {
 protected:
  // A machine of this adapter, then start-up to the end of the catalogue.
  int StartOn(pc::Adapter adapter) {
    pc::Reset(pc::MachineConfig{adapter, true});
    return bbs::RunToEnd([&] { StartUp(console_, board_); });
  }
  void PutSettings(uint8_t bigScreen, uint8_t topFg = 15, uint8_t topBg = 4) {
    std::string bytes(57, '\0');
    bytes[0] = static_cast<char>(bigScreen);
    bytes[1] = static_cast<char>(topFg);
    bytes[2] = static_cast<char>(topBg);
    Put("BBS/ZUB.KEY", bytes);
  }
};

struct ParamCase {
  const char* what;
  std::vector<std::string> params;
  std::string systemDir;
};

class CommandLineTest : public shell::ShellTest, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(CommandLineTest, RaParameterNamesTheSystemDirectory) {
  SetArgs(GetParam().params);
  ReadCommandLine(board_);
  EXPECT_EQ(board_.SystemDir.View(), GetParam().systemDir);
}

INSTANTIATE_TEST_SUITE_P(
    Params, CommandLineTest,
    ::testing::Values(
        ParamCase{"None", {}, ""}, ParamCase{"Plain", {"RA=C:\\BBS"}, "C:\\BBS\\"},
        ParamCase{"LowerCase", {"ra=c:\\bbs"}, "C:\\BBS\\"},
        ParamCase{"WithBackslash", {"RA=C:\\BBS\\"}, "C:\\BBS\\"}, ParamCase{"NothingAfter", {"RA="}, "\\"},
        ParamCase{"BlanksIgnored", {" r a = c:\\my bbs "}, "C:\\MYBBS\\"},
        ParamCase{"LastOneWins", {"RA=C:\\ONE", "/X", "RA=D:\\TWO"}, "D:\\TWO\\"},
        ParamCase{"OthersIgnored", {"RA=C:\\ONE", "XRA=C:\\TWO", "RAC:\\THREE"}, "C:\\ONE\\"},
        ParamCase{"NoRoomForBackslash", {"RA=C:\\" + std::string(77, 'L')}, "C:\\" + std::string(77, 'L')},
        ParamCase{"CutToEighty", {"RA=C:\\" + std::string(90, 'L')}, "C:\\" + std::string(77, 'L')}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(StartUpTest, WithoutASettingsFileTheBuiltInValuesStay) {
  SetArgs({"RA=C:\\BBS"});
  Catalogue({"C:\\A Area"});
  EXPECT_EQ(StartOn(pc::Adapter::Vga), -2);
  Settings builtIn;
  SetBuiltInSettings(builtIn);
  EXPECT_EQ(std::memcmp(&board_.ZubSettings, &builtIn, sizeof builtIn), 0);
  EXPECT_EQ(board_.ZubSettings.TopLineFg, 15);
  EXPECT_EQ(board_.ZubSettings.HighlightBg, 4);
}

TEST_F(StartUpTest, TheSettingsFileComesFromTheSystemDirectory) {
  SetArgs({"RA=C:\\BBS"});
  Catalogue({"C:\\A Area"});
  PutSettings(0, 2, 3);
  Put("CWD/ZUB.KEY", std::string(57, '\x07'));  // not the system directory
  EXPECT_EQ(StartOn(pc::Adapter::Vga), -2);
  EXPECT_EQ(board_.ZubSettings.TopLineFg, 2);
  EXPECT_EQ(board_.ZubSettings.TopLineBg, 3);
}

TEST_F(StartUpTest, ASettingsFileShorterThanOneRecordIsSaidAndTheBuiltInValuesServe) {
  SetArgs({"RA=C:\\BBS"});
  Catalogue({"C:\\A Area"});
  Put("BBS/ZUB.KEY", std::string(56, '\x01'));
  pc::Reset(pc::MachineConfig{});
  Text<80> notice;
  EXPECT_EQ(bbs::RunToEnd([&] { notice = StartUp(console_, board_); }), -2);
  EXPECT_NE(notice.View().find("Z U B . K E Y   I S   C U T   S H O R T"), std::string_view::npos);
  Settings builtIn;
  SetBuiltInSettings(builtIn);
  EXPECT_EQ(std::memcmp(&board_.ZubSettings, &builtIn, sizeof builtIn), 0);
}

TEST_F(StartUpTest, ZubConfBesideZubKeySetsTheBoardsOptions) {
  SetArgs({"RA=C:\\BBS"});
  Catalogue({"C:\\A Area"});
  EXPECT_EQ(StartOn(pc::Adapter::Vga), -2);
  EXPECT_FALSE(board_.Options.LongNames);
  Put("BBS/zub.conf", "# this board\nlong-names = yes\n");
  Put("CWD/zub.conf", "long-names = bad\n");  // not the system directory
  EXPECT_EQ(StartOn(pc::Adapter::Vga), -2);
  EXPECT_TRUE(board_.Options.LongNames);
}

TEST_F(StartUpTest, ABadZubConfIsSaidWithItsLineAndStopsBeforeTheChooser) {
  SetArgs({"RA=C:\\BBS"});
  Catalogue({"C:\\A Area"});
  for (const auto& [text, said] : std::vector<std::pair<std::string, std::string>>{
           {"\nlong-names = maybe\n", "zub.conf:2: long-names takes yes or no, not \"maybe\""},
           {"long-name = yes\n", "zub.conf:1: unknown name long-name (known: long-names"}}) {
    Put("BBS/zub.conf", text);
    EXPECT_EQ(StartOn(pc::Adapter::Vga), 1);
    EXPECT_NE(ScreenLine(18).find(said), std::string::npos) << ScreenLine(18);
    EXPECT_EQ(board_.AreaTable.Count, 0);
  }
}

struct ScreenCase {
  const char* what;
  pc::Adapter adapter;
  uint8_t bigScreen;
  int lines;
};

class BigScreenTest : public StartUpTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BigScreenTest, SwitchesOnlyWhenAllowedAndPossible) {
  SetArgs({"RA=C:\\BBS"});
  Catalogue({"C:\\A Area"});
  PutSettings(GetParam().bigScreen);
  EXPECT_EQ(StartOn(GetParam().adapter), -2);
  EXPECT_EQ(console_.ScreenLineCount, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Adapters, BigScreenTest,
                         ::testing::Values(ScreenCase{"VgaAllowed", pc::Adapter::Vga, 1, 50},
                                           ScreenCase{"VgaAnyNonZero", pc::Adapter::Vga, 7, 50},
                                           ScreenCase{"EgaAllowed", pc::Adapter::Ega, 1, 43},
                                           ScreenCase{"CgaKeeps25", pc::Adapter::Cga, 1, 25},
                                           ScreenCase{"VgaNotAllowed", pc::Adapter::Vga, 0, 25}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(StartUpTest, StartStampAndBannerAreSet) {
  SetArgs({"RA=C:\\BBS"});
  Catalogue({"C:\\A Area"});
  EXPECT_EQ(StartOn(pc::Adapter::Vga), -2);
  EXPECT_EQ(board_.StartStamp, bbs::ClockStamp());
  EXPECT_EQ(board_.StartStampPacked, PackTime(bbs::ClockStamp()));
  EXPECT_EQ(board_.BannerText.Length(), 80);
  EXPECT_EQ(board_.BannerText.View().substr(0, 30), "  ZUB File Editor VERSION 2.0\xE1");
}

TEST_F(StartUpTest, TheCatalogueIsReadFromTheSystemDirectory) {
  SetArgs({"ra=c:\\bbs"});
  Catalogue({"C:\\FILES\\UTIL Utilities"});
  Put("CWD/FLSEARCH.CTL", bbs::Lines({"C:\\WRONG Wrong"}));
  EXPECT_EQ(StartOn(pc::Adapter::Vga), -2);
  ASSERT_EQ(board_.AreaTable.Count, 1);
  EXPECT_EQ(board_.AreaTable.Slot[1].Name.View(), "Utilities");
}

// ---- exit and fatal-error screens ----

TEST_F(StartUpTest, TheExitScreen) {
  board_.BannerText = "  THE BANNER";
  ExitScreen(console_, board_);
  EXPECT_EQ(ScreenText(1, 1, 13), "  THE BANNER\xB0");
  EXPECT_EQ(ScreenAttr(1, 1), 0x4F);
  EXPECT_EQ(pc::CellChar(80, 20), 176);
  EXPECT_EQ(ScreenAttr(80, 20), 0x1F);
  EXPECT_EQ(ScreenAttr(1, 21), 0x0E);
  EXPECT_EQ(ScreenText(15, 23, 58), "Thank you for using ZUB File Editor!");
  EXPECT_EQ(ScreenAttr(23, 15), 0x1E);
  EXPECT_EQ(pc::CellChar(8, 14), 201);  // the panel's double-line corner
  EXPECT_EQ(ScreenAttr(8, 14), 0x1B);
  EXPECT_EQ(pc::M.cursorCol + 1, 1);
  EXPECT_EQ(pc::M.cursorRow + 1, 20);
}

TEST_F(StartUpTest, AFatalErrorOnTheBigScreenShowsItsPanelOnTwentyFiveLines) {
  BigScreen(console_);
  ASSERT_EQ(pc::ScreenLines(), 50);
  static const std::string message = "Something went wrong, and this message is longer than sixty characters";
  EXPECT_EQ(bbs::RunToEnd([&] { FatalError(console_, board_, message); }), 1);
  EXPECT_EQ(pc::ScreenLines(), 25);
  EXPECT_EQ(ScreenLine(17).find("E R R O R"), size_t{35});
  EXPECT_EQ(ScreenAttr(36, 17), 0x4E);
  EXPECT_NE(ScreenLine(18).find(message.substr(0, 60)), std::string::npos) << ScreenLine(18);
  EXPECT_EQ(ScreenLine(18).find(message.substr(0, 61)), std::string::npos);
  EXPECT_EQ(ScreenAttr(40, 18), 0x4B);
  EXPECT_EQ(ScreenText(15, 23, 58), "Thank you for using ZUB File Editor!");
}

}  // namespace
