// Reading the catalogue of file areas, with a fatal error for each way it cannot be read.
#include "editor/shell/area_catalogue.h"

#include <string>

#include "editor/filelist/area_catalogue_file.h"
#include "editor/listscreen/alert_line.h"
#include "editor/shell/start_up.h"

namespace {

// A batch mode text as a fatal error's: its first letter a capital.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

}  // namespace

Text<80> BuildAreaTable(Console& console, Board& board) {
  const CatalogueResult result = ReadAreaCatalogue(board.SystemDir, board.AreaTable);
  switch (result.Status) {
    case CatalogueStatus::Read:
      return result.CutShort ? SpacedAlertText("FILES.RA IS CUT SHORT") : Text<80>{};
    case CatalogueStatus::NoSystemDir:
      FatalError(console, board, "System directory not found!");
    case CatalogueStatus::NoDriveMapping:
      FatalError(console, board, Capitalised(NoDriveMappingText(result.Drive)));
    case CatalogueStatus::NoFlsearchCtl:
      FatalError(console, board, "FLSEARCH.CTL not found!");
    case CatalogueStatus::NoAreas:
      // The chooser needs at least one area.
      FatalError(console, board, "No file areas found!");
    case CatalogueStatus::ReadFailed:
      FatalError(console, board, Capitalised(CatalogueReadFailedText(result)));
  }
  return {};
}
