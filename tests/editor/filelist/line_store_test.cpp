// Tests of the line store: lines of every size, and copied entries after the line changes.
#include "editor/filelist/line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/filelist/file_list.h"

namespace {

constexpr size_t kBlock = size_t{256} * 1024;

// Lines of every size around a block's, kept one after another: each still
// reads its own bytes when all are kept, whichever block it went to.
TEST(LineStoreTest, EveryLineKeepsItsBytesWhateverItsSize) {
  const std::vector<size_t> sizes = {0, 1, 43, kBlock - 1, 43, kBlock, 2, kBlock + 1, 80, 0, 3 * kBlock, 43};
  LineStore store;
  std::vector<std::string> lines;
  std::vector<LineText> kept;
  for (size_t k = 0; k < sizes.size(); ++k) {
    std::string line(sizes[k], static_cast<char>('a' + k));
    if (!line.empty()) line.back() = '\0';  // any byte at all
    kept.push_back(store.Keep(line));
    lines.push_back(std::move(line));
  }
  for (size_t k = 0; k < lines.size(); ++k) EXPECT_TRUE(kept[k] == lines[k]) << "line " << k;
}

// A copy of a list shares its lines: an entry copied out (as the undo
// history does) reads its line after the list gave the entry another one.
TEST(LineStoreTest, ACopiedEntryReadsItsLineAfterTheListChangesIt) {
  AreaList list;
  list.Append(FileEntry{});
  list.At(1).Line = list.KeepLine("A.ZIP  first");
  const FileEntry before = list.At(1);
  AreaList copy = list;
  list.At(1).Line = list.KeepLine("A.ZIP  second");
  list = AreaList{};
  EXPECT_EQ(before.Line.View(), "A.ZIP  first");
  EXPECT_EQ(copy.At(1).Line.View(), "A.ZIP  first");
}

}  // namespace
