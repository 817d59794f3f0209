#include "editor/shell/start_up.h"

#include "console/console_init.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/list_line.h"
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

void ReadZubSettings(Board& board) {
  ReadSettingsFile(JoinPath(board.SystemDir, "zub.key"), board.ZubSettings);
}

void StartUp(Board& board) {
  ConsoleToolkitInit();
  board = Board{};
  SetBuiltInSettings(board.ZubSettings);
  pc::M.textAttr = 14;
  SetBanner(board);
  pc::ClearScreen();
  HideCursor();
  TakeStartStamp(board);
  ReadCommandLine(board);
  ReadZubSettings(board);
  BuildAreaTable(board);
  if (board.ZubSettings.BigScreenAllowed != 0 && HasEgaOrBetter()) BigScreen();
}

void RunZub() {
  Board board;
  StartUp(board);
  RunMainLoop(board);
}
