#pragma once
// Reading the board's catalogue of file areas: FILES.RA (the current
// directory's, else the system directory's), else FLSEARCH.CTL. Reports what
// it found; the editor and the batch mode each say it their own way.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/filelist/board.h"

enum class CatalogueStatus {
  Read,            // the table holds at least one area
  NoSystemDir,     // no FILES.RA, and the system directory is not there
  NoDriveMapping,  // the system directory's drive (`Drive`) has no ZUB_DRIVE_ mapping
  NoFlsearchCtl,   // no FILES.RA, and the system directory has no FLSEARCH.CTL
  NoAreas,         // the catalogue names no area
  ReadFailed,      // the catalogue is there but could not be opened or read
};

struct CatalogueResult {
  CatalogueStatus Status = CatalogueStatus::Read;
  const char* File = "";  // the catalogue read: "FILES.RA" or "FLSEARCH.CTL"
  uint16_t IoStatus = 0;  // ReadFailed: the status of the open or the read
  char Drive = '\0';      // NoDriveMapping: the drive letter
  // A FILES.RA of fewer than its 200 records whose last record is cut
  // short: its whole records were read.
  bool CutShort = false;
};

// Fills the table anew from the catalogue; systemDir is empty (the current
// directory) or ends in "\". A FILES.RA that is there (a name of any case)
// but cannot be opened is ReadFailed with the status of the open, never a
// reason to read FLSEARCH.CTL; an FLSEARCH.CTL likewise.
CatalogueResult ReadAreaCatalogue(std::string_view systemDir, AreaTableRecord& table);

// The texts the editor and the batch mode both give: "drive C: has no
// ZUB_DRIVE_C mapping"; "cannot read FILES.RA (access denied)".
std::string NoDriveMappingText(char drive);
std::string CatalogueReadFailedText(const CatalogueResult& result);
