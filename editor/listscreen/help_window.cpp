// F10: the quick-help window's text of what each function key does, and showing it until a key.
#include "editor/listscreen/help_window.h"

#include <cstdint>
#include <string_view>

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "console/window_kit.h"

namespace {

constexpr uint8_t kBg = 1;

// What F1..F10 do, on lines 7..16; the first five lines name a second key
// from column 47 on.
constexpr std::string_view kKeyTexts[] = {
    "Save all changes                     Abort All changes",
    "Toggle Delete-from-List              Duplicate above description",
    "Toggle Move-to-new-file-area         GIF header or FILE_ID.DIZ",
    "Toggle System-Date-Stamp             Clear to EOL",
    "Sort by Name, Date, or Desc.         Restore original line",
    "Rename the current file",
    "Tag a file for Block-Move",
    "Move Tagged files to cursor",
    "Insert a Comment line",
    "This Quick-Help screen",
};

}  // namespace

Key ShowQuickHelp(Console& console) {
  // Double lines top and bottom, single at the sides, with a shadow.
  OpenWindow(console, 4, 4, 76, 22, 14, kBg, 9);
  PutCentred(console, 5, 15, kBg, "Quick Help!");

  PutText(console, 6, 16, 14, kBg, "F");
  PutVertical(console, 7, 7, 14, kBg, "FFFFFFFFF1");
  PutVertical(console, 8, 7, 14, kBg, "1234567890");
  uint8_t line = 7;
  for (std::string_view text : kKeyTexts) PutText(console, 10, line++, 11, kBg, text);

  PutText(console, 43, 7, 14, kBg, "Esc");
  PutVertical(console, 44, 8, 14, kBg, "^^^^");
  PutVertical(console, 45, 8, 14, kBg, "DGXC");
  // The keys that find one's way in the list, right of F6 and F7.
  PutText(console, 44, 12, 14, kBg, "^F");
  PutText(console, 47, 12, 11, kBg, "Find text");
  PutText(console, 61, 12, 14, kBg, "^L");
  PutText(console, 64, 12, 11, kBg, "Find next");
  PutText(console, 44, 13, 14, kBg, "^Home ^PgUp");
  PutText(console, 56, 13, 11, kBg, "Top");
  PutText(console, 61, 13, 14, kBg, "^End ^PgDn");
  PutText(console, 72, 13, 11, kBg, "End");

  PutText(console, 43, 14, 10, kBg, "All other special keys work as");
  PutText(console, 43, 15, 10, kBg, "expected.  Mouse support is only");
  PutText(console, 43, 16, 10, kBg, "minimal at this point.");
  // Undo and redo, below the rest.
  PutText(console, 44, 17, 14, kBg, "^Z");
  PutText(console, 47, 17, 11, kBg, "Undo (also Alt-Backspace)");
  PutText(console, 44, 18, 14, kBg, "^Y");
  PutText(console, 47, 18, 11, kBg, "Redo");
  PutCentred(console, 20, 14, 4, ">>>Any Key Continues<<<");

  const Key key = GetKey(console);
  CloseWindow(console);
  return key;
}
