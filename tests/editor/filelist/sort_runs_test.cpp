// The order of a sort against a plain std::stable_sort of the same files by
// the same key: keys that agree in their first bytes, or in full, names in
// mixed case, bytes above 127, continuation lines and comment lines.
#include "editor/filelist/sort_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"

namespace {

using Less = bool (*)(const FileEntry&, const FileEntry&);

Less LessOf(SortMode mode) {
  switch (mode) {
    case SortMode::Name:
      return
          [](const FileEntry& a, const FileEntry& b) { return CompareTextIgnoringCase(a.Name, b.Name) < 0; };
    case SortMode::Description:
      return [](const FileEntry& a, const FileEntry& b) {
        return CompareText(a.Description, b.Description) < 0;
      };
    default:
      return [](const FileEntry& a, const FileEntry& b) {
        return std::tie(a.Date.Year, a.Date.Month, a.Date.Day) <
               std::tie(b.Date.Year, b.Date.Month, b.Date.Day);
      };
  }
}

// Runs between comment lines; in each, files of a line and its
// continuation lines, put in order by std::stable_sort on their own line.
EntryOrder StableSortedOrder(const AreaList& list, SortMode mode) {
  const Less less = LessOf(mode);
  EntryOrder order;
  std::vector<std::vector<int32_t>> files;
  const auto sortRun = [&] {
    std::stable_sort(files.begin(), files.end(),
                     [&](const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
                       return less(list.At(a[0]), list.At(b[0]));
                     });
    for (const auto& f : files) order.insert(order.end(), f.begin(), f.end());
    files.clear();
  };
  for (int32_t i = 1; i <= list.Count(); ++i) {
    if (IsCommentLine(list.At(i))) {
      sortRun();
      order.push_back(i);
    } else if (!files.empty() && IsContinuationLine(list, i)) {
      files.back().push_back(i);
    } else {
      files.push_back({i});
    }
  }
  sortRun();
  return order;
}

// Texts are given 47 other bytes first, so that each holds bytes past its
// end that must not count.
template <int N>
Text<N> Filled(const std::string& s) {
  Text<N> t(std::string(47, 'z'));
  t = s;
  return t;
}
FileEntry Named(const std::string& name) {
  FileEntry e{};
  e.Name = Filled<12>(name);
  return e;
}
FileEntry Described(const std::string& description) {
  FileEntry e{};
  e.Name = "F.ZIP";
  e.Description = Filled<47>(description);
  return e;
}
FileEntry Dated(uint16_t year, uint16_t month, uint16_t day, uint16_t hour) {
  FileEntry e{};
  e.Name = "F.ZIP";
  e.Date = {year, month, day, hour, 0, 0};
  return e;
}

TEST(SortedOrderTest, KeysAgreeingInTheirFirstBytesOrInFull) {
  using std::string;
  struct Case {
    const char* what;
    SortMode mode;
    std::vector<FileEntry> keys;
  };
  const string x46(46, 'x');
  const Case cases[] = {
      {"descriptions that part after 8, 16, 40 and 46 bytes, or are the beginning of another",
       SortMode::Description,
       {Described("Archive utility for DOS"), Described("Archive utility for DOS!"),
        Described("Archive utilitz"), Described("Archive "), Described("Archive"), Described("Archivf"),
        Described(""), Described(x46 + "y"), Described(x46), Described(x46 + "x"),
        Described(string(40, 'x') + "a"), Described(string(40, 'x') + "b"),
        Described(string(39, 'x') + "\x80"), Described(string(39, 'x') + "\x7f")}},
      {"descriptions of zero bytes: only the length tells them apart",
       SortMode::Description,
       {Described(string("Archive\0", 8)), Described(string("Archive\0\0", 9)), Described("Archive"),
        Described(string(47, '\0')), Described(string(46, '\0')), Described(string(7, '\0')),
        Described(string(8, '\0')), Described(string(9, '\0')), Described("\x01")}},
      {"names in mixed case that agree in their first 8 letters",
       SortMode::Name,
       {Named("FILENAME.ZIP"), Named("filename.zip"), Named("FileName.Zip"), Named("FILENAME.ARJ"),
        Named("filename.arj"), Named("FILENAME"), Named("filename"), Named("FILENAM"), Named("FILENAME."),
        Named(string("FILENAME\0", 9)), Named("FILENAMEZ.ZI"), Named("filenamez.zi")}},
      {"names with the signs between the capitals and the small letters and bytes above 127",
       SortMode::Name,
       {Named("_FILE"), Named("aFILE"), Named("AFILE"), Named("[X"), Named("`X"), Named("{X"), Named("zX"),
        Named("\x82"
              "FILE"),
        Named("\xE9"), Named("\x81"), Named("A"), Named("a"), Named("")}},
      {"dates of one day at different times, and fields above 255",
       SortMode::FileDate,
       {Dated(1990, 1, 1, 23), Dated(1990, 1, 1, 0), Dated(1990, 1, 2, 0), Dated(1990, 2, 1, 5),
        Dated(1991, 1, 1, 0), Dated(0, 0, 0, 0), Dated(65535, 65535, 65535, 1), Dated(1990, 256, 1, 0),
        Dated(1990, 1, 256, 0), Dated(1990, 1, 1, 12)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each key once, then many picked at random: keys equal in full, in no
    // order.
    AreaList list;
    for (const FileEntry& k : c.keys) list.Append(k);
    uint32_t seed = 11;
    for (int i = 0; i < 300; ++i) {
      seed = seed * 1664525u + 1013904223u;
      list.Append(c.keys[(seed >> 8) % c.keys.size()]);
    }
    EXPECT_EQ(SortedOrder(list, c.mode), StableSortedOrder(list, c.mode));
  }
}

TEST(SortedOrderTest, ContinuationLinesStayUnderTheirFileAndCommentLinesSplitRuns) {
  const std::vector<std::string> lines = {
      " before any file",
      "LONGNAME.ZIP Zip archive, the second",
      "  its second line",
      "longname.arj Zip archive, the first",
      "\tits second line",
      "",
      "LONGNAME.LZH Zip archive, the first",
      "-- the next run",
      "  after a comment: a line of its own",
      "  and another",
      "LONGNAME.ZIP Zip archive of the third run",
      "  more",
      "LONGNAME.ARJ Zip archive of the third run",
      "AAA.ZIP Zip archive",
      "-",
      "-",
      "ZZZ.ZIP z",
      "  more of it",
  };
  AreaList list;
  uint16_t day = 28;
  for (const std::string& l : lines)
    list.Append(EntryOfLine(list, l, DateTime{1995, 3, static_cast<uint16_t>(day--), 0, 0, 0}));
  ASSERT_TRUE(IsContinuationLine(list, 3));
  ASSERT_FALSE(IsContinuationLine(list, 9));
  for (const SortMode mode : {SortMode::Name, SortMode::Description, SortMode::FileDate}) {
    SCOPED_TRACE(static_cast<char>(mode));
    const EntryOrder order = SortedOrder(list, mode);
    ASSERT_EQ(order, StableSortedOrder(list, mode));
    AreaList sorted = list;
    SortByRuns(sorted, mode);
    for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(sorted.Entries[k].Line, list.At(order[k]).Line);
  }
}

// A run that ends inside a file's continuation lines sorts the file with
// the lines up to its end; the lines after it stay where they are.
TEST(SortRunTest, TheRunsEndCutsAFilesLines) {
  AreaList list;
  for (const char* l : {"B.ZIP b", " b more", "A.ZIP a", " a more", " a last", "C.ZIP c"})
    list.Append(EntryOfLine(list, l, DateTime{}));
  SortRun(list, 1, 4, SortMode::Name);
  std::string got;
  for (const FileEntry& e : list.Entries) got += e.Line.Copy() + "|";
  EXPECT_EQ(got, "A.ZIP a| a more|B.ZIP b| b more| a last|C.ZIP c|");
}

}  // namespace
