// The areas a batch run works on: by name in any case (as the catalogue's
// PC text or in UTF-8, with blanks or FLSEARCH.CTL's underscores), by
// number in the chooser, by file directory as a DOS or a Linux path; each
// once, in the catalogue's order.
#include "editor/batch/area_selection.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "editor/batch/batch_text.h"
#include "tests/support/temp_dir.h"

namespace {

class AreaSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZUB_DRIVE_C", dir_.path().c_str(), 1);
    MakeDirs(dir_ / "FILES/UTIL");
    MakeDirs(dir_ / "FILES/GAMES");
    Add("Utilities", "C:\\FILES\\UTIL\\");
    Add("Games", "C:\\FILES\\GAMES\\");
    Add("Caf\x82 games", "C:\\FILES\\GAMES\\");  // "Café games", sharing the directory
    Add("UTILITIES", "C:\\FILES\\OTHER\\");
    Add("Utilities for DOS", "C:\\FILES\\DOS\\");
  }
  void TearDown() override { unsetenv("ZUB_DRIVE_C"); }
  void Add(const char* name, const char* fileDir) {
    AreaSlot& s = table_.Add();
    s.Name = name;
    s.FileDir = fileDir;
    s.ListDir = fileDir;
  }
  std::vector<int> Select(const std::vector<std::string>& named) {
    std::vector<int> slots;
    std::string unknown;
    EXPECT_TRUE(SelectAreas(table_, named, slots, unknown)) << unknown;
    return slots;
  }

  TempDir dir_;
  AreaTableRecord table_;
};

TEST_F(AreaSelectionTest, NamesAndDirectoriesChooseTheirAreas) {
  struct Case {
    std::vector<std::string> named;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {{}, {1, 2, 3, 4, 5}},
      {{"utilities"}, {1, 4}},
      {{"GAMES"}, {2}},
      {{"CAFÉ GAMES"}, {}},  // only a-z change case
      {{"café GAMES"}, {3}},
      {{"caf\x82 games"}, {3}},
      {{"C:\\FILES\\GAMES"}, {2, 3}},
      {{"c:/files/util/"}, {1}},
      {{dir_ / "FILES/GAMES"}, {2, 3}},
      {{"Games", "games", "C:\\FILES\\UTIL\\", "Games"}, {1, 2}},
      // FLSEARCH.CTL's spelling, and the number in the chooser.
      {{"Utilities_for_DOS"}, {5}},
      {{"utilities_FOR dos"}, {5}},
      {{"caf\x82_games"}, {3}},
      {{"2", "5"}, {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.named));
    if (c.slots.empty()) {
      std::vector<int> slots;
      std::string unknown;
      EXPECT_FALSE(SelectAreas(table_, c.named, slots, unknown));
      continue;
    }
    EXPECT_EQ(Select(c.named), c.slots);
  }
}

TEST_F(AreaSelectionTest, AParameterThatNamesNoAreaIsNamedBack) {
  for (const std::string& bad :
       {std::string("Utils"), std::string("C:\\FILES\\OTHER"), std::string(""), dir_ / "FILES",
        std::string("Z:\\FILES\\UTIL"), std::string("0"), std::string("6"), std::string("Utilities_")}) {
    SCOPED_TRACE(bad);
    std::vector<int> slots;
    std::string unknown;
    EXPECT_FALSE(SelectAreas(table_, {"Games", bad, "also bad"}, slots, unknown));
    EXPECT_EQ(unknown, bad);
  }
}

TEST(BatchText, PcTextComesOutAsTheScreenShowsIt) {
  EXPECT_EQ(Utf8OfPcText("Plain ASCII ~"), "Plain ASCII ~");
  EXPECT_EQ(Utf8OfPcText("Caf\x82 \xC9\xCD\xBB \xE1"), "Café ╔═╗ ß");
  // Control characters are the PC's symbols: no tab or line end inside a field.
  EXPECT_EQ(Utf8OfPcText("a\tb\r\n\x1a"), "a○b♪◙→");
  EXPECT_EQ(Utf8OfPcText(std::string("\0\xFF", 2)), "  ");
}

}  // namespace
