// Real FILES.BBS lists through a load and a commit: a list saved untouched
// comes back byte for byte, whatever its line ends, widths and tails.
#include <algorithm>
#include <cstdlib>
#include <ostream>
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

// Facts of one list, counted and read off the file by hand: its lines (up
// to a Ctrl-Z), the files that have continuation lines and how many such
// lines there are in all, one line as it reads, and the lines of one file
// with its continuation lines.
struct CorpusList {
  const char* file;
  int32_t lines;
  int filesWithMore;
  int continuationLines;
  int32_t sampleLine;  // 1-based
  std::string sampleName;
  std::string sampleDescription;   // without trailing blanks
  std::vector<std::string> block;  // empty: the list has no continuation lines
};

void PrintTo(const CorpusList& c, std::ostream* os) { *os << c.file; }

class CorpusTest : public bbs::OneArea, public ::testing::WithParamInterface<CorpusList> {
 protected:
  std::string Original() const { return ReadFile((DataDir() / GetParam().file).string()); }
  void LoadIt() {
    dos::File f;
    ASSERT_EQ(dos::TextOpenRead(f, "C:\\LISTS\\AREA\\files.bbs"), dos::kOk);
    LoadList(list_, f, board_.StartStamp);
  }
};

TEST_P(CorpusTest, ALoadAndASaveWithoutEditsGiveTheSameBytes) {
  const std::string original = Original();
  ASSERT_GT(original.size(), 1000U);
  Put("LISTS/AREA/FILES.BBS", original);
  LoadIt();
  CommitNow();
  EXPECT_EQ(ListFile(), original);
}

// Every line of a real list reads as the name columns 1-12 give it (blanks
// dropped) and the description from column 15, or 14 when that one holds
// text: these lists are all padded to column 15, so no line of theirs is
// one read by its first word.
TEST_P(CorpusTest, EveryLineReadsAsItsColumns) {
  std::string text = Original();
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

// The load gives what was counted and read off each list by hand.
TEST_P(CorpusTest, TheLoadGivesTheHandCheckedFacts) {
  const CorpusList& c = GetParam();
  Put("LISTS/AREA/FILES.BBS", Original());
  LoadIt();
  ASSERT_EQ(list_.Count(), c.lines);
  int withMore = 0;
  int continuation = 0;
  int32_t blockAt = 0;
  for (int32_t i = 1; i <= list_.Count(); ++i) {
    const EntryRange more = ContinuationLines(list_, i);
    withMore += more.Last >= more.First;
    continuation += more.Last - more.First + 1;
    if (!c.block.empty() && list_.At(i).Line.View() == c.block[0]) blockAt = i;
  }
  EXPECT_EQ(withMore, c.filesWithMore);
  EXPECT_EQ(continuation, c.continuationLines);
  const FileEntry& sample = list_.At(c.sampleLine);
  EXPECT_EQ(sample.Name.View(), c.sampleName);
  EXPECT_EQ(WithoutTrailingBlanks(sample.Description.View()), c.sampleDescription);
  if (c.block.empty()) return;
  ASSERT_NE(blockAt, 0) << c.block[0];
  const auto blockLines = static_cast<int32_t>(c.block.size());
  EXPECT_EQ(ContinuationLines(list_, blockAt).First, blockAt + 1);
  EXPECT_EQ(ContinuationLines(list_, blockAt).Last, blockAt + blockLines - 1);
  for (int32_t j = 1; j < blockLines; ++j) {
    EXPECT_EQ(FileOfEntry(list_, blockAt + j), blockAt) << c.block[static_cast<size_t>(j)];
  }
  EXPECT_EQ(FileOfEntry(list_, blockAt + blockLines), blockAt + blockLines);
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
  Put("LISTS/AREA/FILES.BBS", Original());
  for (const SortMode mode : {SortMode::Description, SortMode::Name}) {
    SCOPED_TRACE(static_cast<char>(mode));
    LoadIt();
    const std::vector<std::string> before = FileBlocks(list_);
    SortRun(list_, 1, list_.Count(), mode);
    CommitNow();
    LoadIt();
    std::string after = "\n";
    for (int32_t i = 1; i <= list_.Count(); ++i) after += list_.At(i).Line.Copy() + "\n";
    int continued = 0;
    for (const std::string& block : before) {
      EXPECT_NE(after.find("\n" + block), std::string::npos) << block;
      continued += std::count(block.begin(), block.end(), '\n') > 1;
    }
    // The first sort starts from the list as it came (the second from the
    // first one's save, where lines of their own may have joined a file).
    if (mode == SortMode::Description) {
      EXPECT_EQ(continued, GetParam().filesWithMore);
    }
    // The file written out above stands whole, and nothing joined it.
    if (!GetParam().block.empty()) {
      std::string block = "\n";
      for (const std::string& line : GetParam().block) block += line + "\n";
      const size_t at = after.find(block);
      ASSERT_NE(at, std::string::npos) << block;
      const size_t next = at + block.size();
      EXPECT_TRUE(next == after.size() || (after[next] != ' ' && after[next] != '\t' && after[next] != '\n'))
          << after.substr(next, 80);
    }
  }
}

const CorpusList kLists[] = {
    {"files_bbs-aminet_amiga_cdrom-walnut_creek.bbs",
     82,
     0,
     0,
     11,
     "4DBETA.LHA",
     "4D-BBS Ser II Version 1.20D",
     {}},
    {"files_bbs-aminet_cd_10-1996.bbs",
     22,
     0,
     0,
     4,
     "amigancp18.l",
     "a     131K Link Amiga to Psion S3/a palmtops",
     {}},
    {"files_bbs-cpm_cdrom-walnut_creek-1994.bbs",
     251,
     0,
     0,
     6,
     "256CRKT.UPD",
     "Corrected 256K Kaypro RAM circuit",
     {}},
    {"files_bbs-expanding_your_bbs-david_wolfe-1995.bbs",
     1246,
     213,
     991,
     1,
     "1LINE14B.ZIP",
     "   55475  03-27-92  {THP}'s One Liners Door v1.",
     {"4CAST104.ZIP    237011  12-05-93  No ID File Found For This Archive File.",
      "                                  Please consult the documentation of this",
      "                                  program for a complete description of",
      "                                  its purpose and use."}},
    {"files_bbs-gus_archive-toastednet_org.bbs",
     181,
     40,
     133,
     1,
     "ZONE66G.ZIP",
     "[00] **ZONE 66**  Add-on Gravis Ultrasound",
     {"XWINGUPD.ZIP [00] Xwing/Tie Fighter", "\t\t  GUS Patch.", " "}},
    {"files_bbs-night_owl_7-1992.bbs",
     667,
     86,
     563,
     1,
     "1WOLF3D.ZIP",
     "[0]  Wolfenstein 3-D - Shareware demo version",
     {"ADR11A.ZIP    [0]  Address book for Win 3.0. From WilsonWinWare.",
      "                               |             <ASP>"}},
    {"files_bbs-project_gutenberg_cdrom-walnut_creek-1994.bbs",
     35,
     0,
     0,
     11,
     "00README.TXT",
     "Readme for Project Gutenberg",
     {}},
    {"files_bbs-unknown1.bbs",
     181,
     68,
     109,
     3,
     "15_GOAT.ZIP",
     "04/28/93 PCX Graphics of A Goat Ram",
     {"15_GOAT.ZIP   04/28/93 PCX Graphics of A Goat Ram", " PCX Graphics of A Goat Ram "}},
};

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, ::testing::ValuesIn(kLists), [](const auto& p) {
  std::string s = p.param.file;
  s = s.substr(10, s.size() - 14);  // between "files_bbs-" and ".bbs"
  for (char& c : s)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
});

}  // namespace
