// The closing screen with its logo and thanks, and the fatal error panel that ends the program.
#include "console/logo.h"
#include "console/screen_output.h"
#include "console/window_kit.h"
#include "editor/shell/start_up.h"
#include "platform/exit/program_exit.h"

void PaintBackground(const Console& console, const Board& board) {
  FillRect(console, 1, 1, console.ScreenColumns, console.ScreenLineCount, 15, 1, 177);
  PutText(console, 1, 1, board.ZubSettings.TopLineFg, board.ZubSettings.TopLineBg, board.BannerText);
  // On a wider screen the banner's colours go on to the last column.
  BlankRect(console, 81, 1, console.ScreenColumns, 1, board.ZubSettings.TopLineFg,
            board.ZubSettings.TopLineBg);
}

void ExitScreen(Console& console, const Board& board) {
  Screen25Lines(console);
  HideCursor();
  FillRect(console, 1, 1, 80, 20, 15, 1, 176);
  BlankRect(console, 1, 21, 80, 25, 14, 0);
  // A wider screen's columns past the 80 of the exit screen stay blank.
  BlankRect(console, 81, 1, console.ScreenColumns, 25, 7, 0);
  PutText(console, 1, 1, board.ZubSettings.TopLineFg, board.ZubSettings.TopLineBg, board.BannerText);
  DrawLogo(console);
  DrawPanel(console, 8, 14, 72, 19, 11, 1, 2);
  PutText(console, 23, 15, 14, 1, "Thank you for using ZUB File Editor!");
  PlaceCursor(1, 20);
  NormalCursor(console);
}

void FatalError(Console& console, const Board& board, std::string_view message) {
  const Text<60> shown = message;
  ExitScreen(console, board);
  GrowPanel(console, 9, 16, 71, 19, 15, 4, 4);
  PutCentred(console, 17, 14, 4, "E R R O R");
  PutCentred(console, 18, 11, 4, shown);
  PlaceCursor(1, 20);
  // A fatal error is a failure: the program says so in its exit code.
  EndProgram(1);
}
