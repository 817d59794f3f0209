// Real FILES.BBS lists through a load and a commit: nothing is lost beyond
// what the line format drops, and a second pass changes nothing.
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/filelist/commit.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "tests/editor/filelist/bbs_tree.h"

namespace {

// The lists lie in data/ beside this file.
std::string Corpus(const std::string& name) {
  const char* root = std::getenv("ZUB_SOURCE_DIR");
  const std::filesystem::path dir = root != nullptr ? std::filesystem::path(root) / "tests/editor/filelist"
                                                    : std::filesystem::path(__FILE__).parent_path();
  return ReadFile((dir / "data" / name).string());
}

class CorpusTest : public bbs::Tree {
 protected:
  void SetUp() override {
    bbs::Tree::SetUp();
    MakeDirs(Host("FILES/AREA"));
    AddArea("Area", "C:\\FILES\\AREA\\", "C:\\LISTS\\AREA\\");
    Enter(1);
  }
  void LoadAreaList() {
    dos::File f;
    ASSERT_EQ(dos::TextOpenRead(f, "C:\\LISTS\\AREA\\files.bbs"), dos::kOk);
    LoadList(f);
  }
  std::string Written() const { return ReadFile(Host("LISTS/AREA/FILES.BBS")); }
  // Load, commit, and check that a second load and commit gives the same.
  void RoundTrip(const std::string& original) {
    Put("LISTS/AREA/FILES.BBS", original);
    LoadAreaList();
    const int16_t count = FileList.Count;
    CommitChanges();
    const std::string once = Written();
    FileListRecord first = FileList;
    LoadAreaList();
    ASSERT_EQ(FileList.Count, count);
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(FileList.Slot[i].Name.View(), first.Slot[i].Name.View()) << "line " << i;
      EXPECT_EQ(FileList.Slot[i].Description.View(), first.Slot[i].Description.View()) << "line " << i;
    }
    CommitChanges();
    EXPECT_EQ(Written(), once);
  }
};

size_t Count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

std::vector<std::string> Split(const std::string& s, const std::string& end) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = s.find(end); at != std::string::npos; at = s.find(end, from)) {
    lines.push_back(s.substr(from, at - from));
    from = at + end.size();
  }
  return lines;
}

TEST_F(CorpusTest, AListWithContinuationLinesAndCountersRoundTrips) {
  const std::string original = Corpus("files_bbs-gus_archive-toastednet_org.bbs");
  ASSERT_FALSE(original.empty());
  RoundTrip(original);
  EXPECT_EQ(FileList.Count, static_cast<int16_t>(Count(original, "\r\n")));
  // A name in columns 1-12 with its description from column 14 comes back
  // with the description from column 15.
  EXPECT_EQ(Written().substr(0, 32), "ZONE66G.ZIP   [00] **ZONE 66**  ");
  // Lines of a single blank come back as lines of blanks, in their places.
  const auto in = Split(original, "\r\n");
  const auto out = Split(Written(), "\r\n");
  ASSERT_EQ(in.size(), out.size());
  int blanks = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != " ") continue;
    ++blanks;
    EXPECT_EQ(out[i], std::string(61, ' ')) << "line " << i + 1;
  }
  EXPECT_GT(blanks, 10);
}

TEST_F(CorpusTest, AListWithLineFeedsAloneRoundTripsWithCarriageReturns) {
  const std::string original = Corpus("files_bbs-aminet_cd_10-1996.bbs");
  ASSERT_FALSE(original.empty());
  RoundTrip(original);
  EXPECT_EQ(FileList.Count, static_cast<int16_t>(Count(original, "\n")));
  const std::string first = original.substr(0, original.find('\n'));
  EXPECT_EQ(Written().substr(0, 63),
            "8N1.LHA       " + first.substr(14) + std::string(61 - first.size(), ' ') + "\r\n");
}

}  // namespace
