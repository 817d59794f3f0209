// The catalogue read without a screen: what it found, in the table and in
// the result that the editor and the batch mode each turn into their texts.
#include "editor/filelist/area_catalogue_file.h"

#include <ostream>
#include <string>

#include "platform/dos/dos.h"
#include "tests/model/model_tree.h"
#include "tests/support/files_ra.h"

namespace {

using model::ModelTree;

struct CatalogueCase {
  const char* what;
  std::string filesRa;      // in the system directory; empty: none
  std::string flsearchCtl;  // in the system directory; empty: none
  std::string systemDir;    // relative to the tree, "!" for none; "-" for a drive without a mapping
  CatalogueStatus status;
  std::string file;
  uint16_t ioStatus;
  int count;
  bool cutShort = false;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.what; }

std::string CutShort(std::string bytes) {
  bytes.resize(bytes.size() - 1);
  return bytes;
}

const CatalogueCase kCases[] = {
    {"FilesRaAreas", FilesRa({AreaRecord("Utilities", "C:\\U"), AreaRecord("", "C:\\N")}), "C:\\CTL Ctl",
     "BBS", CatalogueStatus::Read, "FILES.RA", 0, 1},
    {"FlsearchCtlAreas", "", "C:\\U Utilities\r\nC:\\G Games\r\n", "BBS", CatalogueStatus::Read,
     "FLSEARCH.CTL", 0, 2},
    // Its whole records serve, and the reader is told.
    {"FilesRaCutShort", CutShort(FilesRa({AreaRecord("Utilities", "C:\\U")})), "C:\\CTL Ctl", "BBS",
     CatalogueStatus::Read, "FILES.RA", 0, 1, true},
    {"FilesRaOfFewerRecords", FilesRa({AreaRecord("Utilities", "C:\\U")}).substr(0, 2 * 126), "", "BBS",
     CatalogueStatus::Read, "FILES.RA", 0, 1},
    {"FilesRaWithoutUsableRecords", FilesRa({AreaRecord("No directory", "")}), "C:\\CTL Ctl", "BBS",
     CatalogueStatus::NoAreas, "FILES.RA", 0, 0},
    {"FlsearchCtlWithoutDirectories", "", "Nodirectory\r\n Blankfirst\r\n", "BBS", CatalogueStatus::NoAreas,
     "FLSEARCH.CTL", 0, 0},
    {"NoCatalogue", "", "", "BBS", CatalogueStatus::NoFlsearchCtl, "FLSEARCH.CTL", 0, 0},
    {"NoSystemDirectory", "", "", "!", CatalogueStatus::NoSystemDir, "FLSEARCH.CTL", 0, 0},
    {"DriveWithoutMapping", "", "", "-", CatalogueStatus::NoDriveMapping, "FILES.RA", 0, 0},
};

class CatalogueFile : public model::ModelTree, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueFile, ReportsWhatItFound) {
  const CatalogueCase& c = GetParam();
  MakeDirs(Host("BBS"));
  if (!c.filesRa.empty()) Put("BBS/FILES.RA", c.filesRa);
  if (!c.flsearchCtl.empty()) Put("BBS/FLSEARCH.CTL", c.flsearchCtl);
  const std::string systemDir = c.systemDir == "!"   ? Dir("NOSUCH")
                                : c.systemDir == "-" ? "Q:\\BBS\\"
                                                     : Dir(c.systemDir);
  AreaTableRecord table;
  table.Count = 7;  // a table read anew
  const CatalogueResult result = ReadAreaCatalogue(systemDir, table);
  EXPECT_EQ(result.Status, c.status);
  EXPECT_EQ(std::string(result.File), c.file);
  EXPECT_EQ(result.IoStatus, c.ioStatus);
  EXPECT_EQ(table.Count, c.count);
  EXPECT_EQ(result.CutShort, c.cutShort);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueFile, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(ModelTree, ADriveWithoutAMappingIsNamed) {
  AreaTableRecord table;
  const CatalogueResult r = ReadAreaCatalogue("q:\\BBS\\", table);
  EXPECT_EQ(r.Status, CatalogueStatus::NoDriveMapping);
  EXPECT_EQ(NoDriveMappingText(r.Drive), "drive Q: has no ZUB_DRIVE_Q mapping");
}

// A catalogue that is there but cannot be opened (here a directory of its
// name) is said with its cause; the next one is never read in its place.
TEST_F(ModelTree, ACatalogueThatCannotBeOpenedIsNeverPassedOver) {
  const std::string filesRa = FilesRa({AreaRecord("There", "C:\\THERE")});
  struct Case {
    const char* unreadable;
    const char* file;
  };
  for (const Case c : {Case{"CWD/Files.ra", "FILES.RA"}, Case{"BBS/FILES.RA", "FILES.RA"},
                       Case{"BBS/FLSEARCH.CTL", "FLSEARCH.CTL"}}) {
    SCOPED_TRACE(c.unreadable);
    std::filesystem::remove_all(Host("BBS"));
    std::filesystem::remove_all(Host("CWD/Files.ra"));
    Put("BBS/FLSEARCH.CTL", "C:\\FILES\\GAMES Games\r\n");
    if (std::string(c.file) == "FILES.RA") Put("BBS/FILES.RA", filesRa);
    std::filesystem::remove_all(Host(c.unreadable));
    MakeDirs(Host(c.unreadable));
    AreaTableRecord table;
    const CatalogueResult r = ReadAreaCatalogue(Dir("BBS"), table);
    EXPECT_EQ(r.Status, CatalogueStatus::ReadFailed);
    EXPECT_EQ(CatalogueReadFailedText(r), std::string("cannot read ") + c.file + " (not a plain file)");
    EXPECT_EQ(table.Count, 0);
  }
}

TEST_F(ModelTree, TheCatalogueGivesEachAreaItsDirectories) {
  Put("BBS/FLSEARCH.CTL", "C:\\FILES\\GAMES Games_and_Puzzles\r\n");
  Put("CWD/Files.ra", FilesRa({AreaRecord("Here", "C:\\HERE", "C:\\LISTS\\HERE")}));
  AreaTableRecord table;
  ASSERT_EQ(ReadAreaCatalogue(Dir("BBS"), table).Status, CatalogueStatus::Read);
  ASSERT_EQ(table.Count, 1);
  EXPECT_EQ(table.Slot[1].Name.View(), "Here");
  EXPECT_EQ(table.Slot[1].FileDir.View(), "C:\\HERE\\");
  EXPECT_EQ(table.Slot[1].ListDir.View(), "C:\\LISTS\\HERE\\");

  std::filesystem::remove(Host("CWD/Files.ra"));
  ASSERT_EQ(ReadAreaCatalogue(Dir("BBS"), table).Status, CatalogueStatus::Read);
  ASSERT_EQ(table.Count, 1);
  EXPECT_EQ(table.Slot[1].Name.View(), "Games and Puzzles");
  EXPECT_EQ(table.Slot[1].FileDir.View(), "C:\\FILES\\GAMES\\");
  EXPECT_EQ(table.Slot[1].ListDir.View(), "C:\\FILES\\GAMES\\");
}

}  // namespace
