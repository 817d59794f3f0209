// zub's start-up: the screen set up, the command line, the settings and the
// table of areas read; then the main loop.
#include "editor/shell/start_up.h"

#include "console/console_init.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/batch/area_selection.h"
#include "editor/filelist/join_path.h"
#include "editor/filelist/zub_conf.h"
#include "editor/listscreen/alert_line.h"
#include "editor/shell/area_catalogue.h"
#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "zub_version.h"

namespace {

constexpr uint8_t kBeta = 225;

void SetBanner(Board& board) {
  Text<80>& banner = board.BannerText;
  banner = "  ZUB File Editor VERSION " ZUB_VERSION;
  banner.Append(static_cast<char>(kBeta));
  banner.Append("  FILES.BBS lists of the BBS file areas");
  while (banner.Length() < 80) banner.Append(' ');
}

}  // namespace

Text<80> ReadZubSettings(Board& board) {
  switch (ReadSettingsFile(JoinPath(board.SystemDir, "zub.key"), board.ZubSettings)) {
    case SettingsFileRead::CutShort:
      return SpacedAlertText("ZUB.KEY IS CUT SHORT - BUILT-IN COLOURS");
    case SettingsFileRead::Unreadable:
      return SpacedAlertText("ZUB.KEY CANNOT BE READ");
    default:
      return {};
  }
}

void ApplyBoardOptions(Console& console, Board& board) {
  dos::SetNameRule(board.Options.LongNames ? dos::NameRule::Long : dos::NameRule::Dos);
  board.TextPage = charset::CodePage(board.Options.CodePage);
  console.TextPage = &board.TextPage;
  pc::M.keyboardCodePage = static_cast<uint8_t>(board.TextPage.Id());
}

Text<80> StartUp(Console& console, Board& board) {
  ConsoleToolkitInit(console);
  board = Board{};
  SetBuiltInSettings(board.ZubSettings);
  pc::M.textAttr = 14;
  SetBanner(board);
  pc::ClearScreen();
  HideCursor();
  TakeStartStamp(board);
  ReadCommandLine(board);
  const Text<80> settingsNotice = ReadZubSettings(board);
  ConfError confError;
  if (ReadZubConf(board.SystemDir, board.Options, confError) == ZubConfRead::Error)
    FatalError(console, board, ZubConfMessage(confError));
  // Names follow the board's name rule, and its texts are shown and typed
  // in its code page, from here on.
  ApplyBoardOptions(console, board);
  const Text<80> catalogueNotice = BuildAreaTable(console, board);
  if (!FindIgnoredAreas(board.AreaTable, board.TextPage, board.Options.Ignore, confError))
    FatalError(console, board, ZubConfMessage(confError));
  const Text<80> notice = settingsNotice.Empty() ? catalogueNotice : settingsNotice;
  if (board.ZubSettings.BigScreenAllowed != 0) BigScreen(console);
  return notice;
}

void RunZub() {
  Console console;
  Board board;
  const Text<80> notice = StartUp(console, board);
  RunMainLoop(console, board, notice);
}
