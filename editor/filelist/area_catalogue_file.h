#pragma once
// Reading the board's catalogue of file areas: FILES.RA (the current
// directory's, else the system directory's), else FLSEARCH.CTL. Reports what
// it found; the editor and the batch mode each say it their own way.
#include <cstdint>
#include <string_view>

#include "editor/filelist/board.h"

enum class CatalogueStatus {
  Read,           // the table holds at least one area
  NoSystemDir,    // no FILES.RA, and the system directory is not there
  NoFlsearchCtl,  // no FILES.RA, and the system directory has no FLSEARCH.CTL
  NoAreas,        // the catalogue names no area
  ReadFailed,     // a read of the catalogue failed (a FILES.RA cut short too)
};

struct CatalogueResult {
  CatalogueStatus Status = CatalogueStatus::Read;
  const char* File = "";  // the catalogue read: "FILES.RA" or "FLSEARCH.CTL"
  uint16_t IoStatus = 0;  // ReadFailed: the status of the read
  // A FILES.RA of fewer than its 200 records whose last record is cut
  // short: its whole records were read.
  bool CutShort = false;
};

// Fills the table anew from the catalogue; systemDir is empty (the current
// directory) or ends in "\".
CatalogueResult ReadAreaCatalogue(std::string_view systemDir, AreaTableRecord& table);
