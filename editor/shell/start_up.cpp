#include "editor/shell/start_up.h"

#include "console/console_init.h"
#include "console/keyboard.h"
#include "console/pick_list.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/shell/area_catalogue.h"
#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "zub_version.h"

namespace {

constexpr uint8_t kBeta = 225;

void SetBanner() {
  BannerText = "  ZUB File Editor VERSION " ZUB_VERSION;
  BannerText.Append(static_cast<char>(kBeta));
  BannerText.Append("  FILES.BBS lists of the BBS file areas");
  while (BannerText.Length() < 80) BannerText.Append(' ');
}

void TakeStartStamp() {
  const dos::SystemTime t = dos::GetSystemTime();
  StartStamp = DateTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
  StartStampPacked = PackTime(StartStamp);
}

}  // namespace

void ReadCommandLine() {
  for (int i = 1; i <= dos::ParamCount(); ++i) {
    Text<255> param = dos::ParamStr(i);
    UpcaseLetters(param);
    RemoveChar(param, ' ');
    if (param.View().substr(0, 3) != "RA=") continue;
    SystemDir = param.View().substr(3);
    // A backslash that would not fit is left off.
    if (SystemDir.Empty() || SystemDir.At(SystemDir.Length()) != '\\') SystemDir.Append('\\');
  }
}

void ReadZubSettings() { ReadSettingsFile(JoinPath(SystemDir, "zub.key"), ZubSettings); }

void StartUp() {
  ConsoleToolkitInit();
  SetBuiltInSettings(ZubSettings);
  SystemDir = "";
  ResetFileList();
  pc::M.textAttr = 14;
  SetBanner();
  pc::ClearScreen();
  HideCursor();
  TakeStartStamp();
  ReadCommandLine();
  ReadZubSettings();
  BuildAreaTable();
  if (ZubSettings.BigScreenAllowed != 0 && HasEgaOrBetter()) BigScreen();
}

void RunZub() {
  StartUp();
  RunMainLoop();
}
