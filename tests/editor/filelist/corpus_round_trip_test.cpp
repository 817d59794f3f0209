// Real FILES.BBS lists through a load and a commit: a list saved untouched
// comes back byte for byte, whatever its line ends, widths and tails.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/filelist/commit.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "editor/filelist/sort_runs.h"
#include "tests/editor/filelist/bbs_tree.h"

namespace {

// The lists lie in data/ beside this file.
std::filesystem::path DataDir() {
  const char* root = std::getenv("ZUB_SOURCE_DIR");
  return (root != nullptr ? std::filesystem::path(root) / "tests/editor/filelist"
                          : std::filesystem::path(__FILE__).parent_path()) /
         "data";
}

class CorpusTest : public bbs::OneArea, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorpusTest, ALoadAndASaveWithoutEditsGiveTheSameBytes) {
  const std::string original = ReadFile((DataDir() / GetParam()).string());
  ASSERT_GT(original.size(), 1000U);
  Put("LISTS/AREA/FILES.BBS", original);
  dos::File f;
  ASSERT_EQ(dos::TextOpenRead(f, "C:\\LISTS\\AREA\\files.bbs"), dos::kOk);
  LoadList(list_, f, board_.StartStamp);
  CommitNow();
  EXPECT_EQ(ListFile(), original);
}

// Every line of a real list reads as the name columns 1-12 give it (blanks
// dropped) and the description from column 15, or 14 when that one holds
// text: these lists are all padded to column 15, so no line of theirs is
// one read by its first word.
TEST_P(CorpusTest, EveryLineReadsAsItsColumns) {
  std::string text = ReadFile((DataDir() / GetParam()).string());
  text.resize(std::min(text.size(), text.find('\x1A')));
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  ASSERT_GT(lines.size(), 20U);
  for (const std::string& whole : lines) {
    const std::string line = whole.substr(0, 80);
    std::string name;
    for (size_t i = 0; i < std::min<size_t>(line.size(), 12); ++i)
      if (line[i] != ' ' && line[i] != '\0') name += line[i];
    const size_t from = line.size() > 13 && line[13] != ' ' ? 13 : 14;
    const std::string description = from < line.size() ? line.substr(from, 47) : "";
    const ListLineFields f = ReadListLine(whole);
    EXPECT_EQ(f.Name.View(), name) << whole;
    EXPECT_EQ(WithoutTrailingBlanks(f.Description.View()), WithoutTrailingBlanks(description)) << whole;
  }
}

// The lines of every file with its continuation lines, one text a file.
std::vector<std::string> FileBlocks(const AreaList& list) {
  std::vector<std::string> blocks;
  for (int32_t i = 1; i <= list.Count(); i = LastLineWith(list, i) + 1) {
    std::string block;
    for (int32_t j = i; j <= LastLineWith(list, i); ++j) block += list.At(j).Line.Copy() + "\n";
    blocks.push_back(block);
  }
  return blocks;
}

// Every file's lines stand together and in their order after a sort and a
// save. (Lines of their own that a sort puts under a file join it there.)
TEST_P(CorpusTest, SortingKeepsEveryFilesLinesTogether) {
  Put("LISTS/AREA/FILES.BBS", ReadFile((DataDir() / GetParam()).string()));
  for (const SortMode mode : {SortMode::Description, SortMode::Name}) {
    SCOPED_TRACE(static_cast<char>(mode));
    dos::File f;
    ASSERT_EQ(dos::TextOpenRead(f, "C:\\LISTS\\AREA\\files.bbs"), dos::kOk);
    LoadList(list_, f, board_.StartStamp);
    const std::vector<std::string> before = FileBlocks(list_);
    SortRun(list_, 1, list_.Count(), mode);
    CommitNow();
    ASSERT_EQ(dos::TextOpenRead(f, "C:\\LISTS\\AREA\\files.bbs"), dos::kOk);
    LoadList(list_, f, board_.StartStamp);
    std::string after = "\n";
    for (int32_t i = 1; i <= list_.Count(); ++i) after += list_.At(i).Line.Copy() + "\n";
    int continued = 0;
    for (const std::string& block : before) {
      EXPECT_NE(after.find("\n" + block), std::string::npos) << block;
      continued += std::count(block.begin(), block.end(), '\n') > 1;
    }
    if (std::string(GetParam()).find("night_owl") != std::string::npos) {
      EXPECT_GT(continued, 50);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, CorpusTest,
    ::testing::Values("files_bbs-aminet_amiga_cdrom-walnut_creek.bbs", "files_bbs-aminet_cd_10-1996.bbs",
                      "files_bbs-cpm_cdrom-walnut_creek-1994.bbs",
                      "files_bbs-expanding_your_bbs-david_wolfe-1995.bbs",
                      "files_bbs-gus_archive-toastednet_org.bbs", "files_bbs-night_owl_7-1992.bbs",
                      "files_bbs-project_gutenberg_cdrom-walnut_creek-1994.bbs", "files_bbs-unknown1.bbs"),
    [](const auto& p) {
      std::string s = p.param;
      s = s.substr(10, s.size() - 14);  // between "files_bbs-" and ".bbs"
      for (char& c : s)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return s;
    });

}  // namespace
