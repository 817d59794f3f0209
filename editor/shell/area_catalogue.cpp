#include "editor/shell/area_catalogue.h"

#include "editor/filelist/area_catalogue_file.h"
#include "editor/listscreen/alert_line.h"
#include "editor/shell/start_up.h"
#include "platform/exit/program_exit.h"

Text<80> BuildAreaTable(Console& console, Board& board) {
  const CatalogueResult result = ReadAreaCatalogue(board.SystemDir, board.AreaTable);
  switch (result.Status) {
    case CatalogueStatus::Read:
      return result.CutShort ? SpacedAlertText("FILES.RA IS CUT SHORT") : Text<80>{};
    case CatalogueStatus::NoSystemDir:
      FatalError(console, board, "System directory not found!");
    case CatalogueStatus::NoFlsearchCtl:
      FatalError(console, board, "FLSEARCH.CTL not found!");
    case CatalogueStatus::NoAreas:
      // The chooser needs at least one area.
      FatalError(console, board, "No file areas found!");
    case CatalogueStatus::ReadFailed:
      RuntimeIoError(result.IoStatus);
  }
  return {};
}
