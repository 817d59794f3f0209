// The directory search: wildcards, the DOS name filter, order and the mask.
#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using Names = std::vector<std::string>;

class SearchTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    for (const char* name : {"readme.txt", "B.ZIP", "a.zip", "NOEXT", "x", "AB.TX", "ABC.TXT", "12345678.123",
                             "long name.txt", "toolongname.zip", "ABC.TXTX", ".hidden", "A.B.C", "semi;.txt"})
      WriteFile(C(name), name);
    MakeDirs(C("Sub"));
    MakeDirs(C("long directory"));
    WriteFile(C("long directory/IN.TXT"), "in");
    ASSERT_EQ(mkfifo(C("FIFO.P").c_str(), 0666), 0);
  }

  // Names the search returns, and the status that ended it.
  static Names Search(const std::string& pattern, uint8_t mask, uint16_t* firstStatus = nullptr) {
    Names names;
    dos::SearchRec rec;
    uint16_t status = dos::FindFirst(pattern, mask, rec);
    if (firstStatus != nullptr) *firstStatus = status;
    while (status == dos::kOk && names.size() < 100) {
      names.emplace_back(rec.name);
      status = dos::FindNext(rec);
    }
    EXPECT_TRUE(status == dos::kNoMoreFiles || names.empty()) << status;
    return names;
  }
};

// The search of names alone finds what the search of any entry finds, in
// the same order, each given as a plain file with no date or size.
TEST_F(SearchTest, TheSearchOfNamesAloneLooksAtNoEntry) {
  for (const char* pattern : {"C:\\*.*", "C:\\*.zip", "C:\\ABC.TXT", "C:\\*.none"}) {
    Names names;
    dos::SearchRec rec;
    for (uint16_t status = dos::FindFirstName(pattern, rec); status == dos::kOk;
         status = dos::FindNext(rec)) {
      names.emplace_back(rec.name);
      EXPECT_EQ(rec.attr + rec.size + rec.time, 0u) << rec.name;
    }
    EXPECT_EQ(names, Search(pattern, dos::kAnyFile)) << pattern;
  }
}

TEST_F(SearchTest, WildcardsMatchInTheEightAndThreeFields) {
  struct Case {
    const char* pattern;
    uint8_t mask;
    Names names;
  };
  const Case cases[] = {
      {"C:\\*.*", 0, {"12345678.123", "A.ZIP", "AB.TX", "ABC.TXT", "B.ZIP", "NOEXT", "README.TXT", "X"}},
      {"c:\\*.*",
       dos::kDirectory,
       {"12345678.123", "A.ZIP", "AB.TX", "ABC.TXT", "B.ZIP", "NOEXT", "README.TXT", "SUB", "X"}},
      {"C:\\*.*",
       dos::kAnyFile,
       {"12345678.123", "A.ZIP", "AB.TX", "ABC.TXT", "B.ZIP", "FIFO.P", "NOEXT", "README.TXT", "SUB", "X"}},
      {"C:\\*.zip", 0, {"A.ZIP", "B.ZIP"}},
      {"C:\\*", 0, {"NOEXT", "X"}},
      {"C:\\*.", 0, {"NOEXT", "X"}},
      {"C:\\?", 0, {"X"}},
      {"C:\\A?.*", 0, {"A.ZIP", "AB.TX"}},
      {"C:\\AB?.TX?", 0, {"AB.TX", "ABC.TXT"}},
      {"C:\\A*Z.*", 0, {"A.ZIP", "AB.TX", "ABC.TXT"}},
      {"C:\\*.T*", 0, {"AB.TX", "ABC.TXT", "README.TXT"}},
      {"C:\\????????.???",
       0,
       {"12345678.123", "A.ZIP", "AB.TX", "ABC.TXT", "B.ZIP", "NOEXT", "README.TXT", "X"}},
      {"C:\\README.TXT", 0, {"README.TXT"}},
      {"C:\\ReadMe.Txt", 0, {"README.TXT"}},
      {"C:\\sub", dos::kDirectory, {"SUB"}},
      {"C:\\sub", 0, {}},
      {"C:\\FIFO.P", 0, {}},
      {"C:\\FIFO.P", dos::kSysFile, {"FIFO.P"}},
      // Names that are not DOS names never come back and never match.
      {"C:\\toolongname.zip", dos::kAnyFile, {}},
      {"C:\\TOOLONGN.ZIP", dos::kAnyFile, {}},
      {"C:\\long name.txt", dos::kAnyFile, {}},
      {"C:\\ABC.TXTX", dos::kAnyFile, {}},
      {"C:\\*.TXTX", dos::kAnyFile, {}},
      {"C:\\LONG*.*", dos::kAnyFile, {}},
      {"C:\\A.B.C", dos::kAnyFile, {}},
      {"C:\\SEMI;.TXT", dos::kAnyFile, {}},
      // The directory searched may have any name.
      {"C:\\LONG DIRECTORY\\*.*", dos::kAnyFile, {"IN.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    uint16_t first = 0;
    const Names names = Search(c.pattern, c.mask, &first);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(first, c.names.empty() ? dos::kNoMoreFiles : dos::kOk);
  }
}

TEST_F(SearchTest, MissingDirectoryAndBadDriveAreReported) {
  uint16_t first = 0;
  Search("C:\\NOSUCH\\*.*", dos::kAnyFile, &first);
  EXPECT_EQ(first, dos::kPathNotFound);
  Search("Z:\\*.*", dos::kAnyFile, &first);
  EXPECT_EQ(first, dos::kInvalidDrive);
  Search("C:\\", dos::kAnyFile, &first);
  EXPECT_EQ(first, dos::kNoMoreFiles);
}

TEST_F(SearchTest, CaseVariantsOfOneNameComeOnceWithTheFileALookupOpens) {
  WriteFile(C("Sub/dup.txt"), "lower");
  WriteFile(C("Sub/Dup.Txt"), "camel!");
  EXPECT_EQ(Search("C:\\SUB\\*.*", 0), Names{"DUP.TXT"});
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\SUB\\DUP.TXT", 0, rec), dos::kOk);
  EXPECT_EQ(rec.size, 6);  // Dup.Txt comes first in byte order
  dos::FindClose(rec);
  EXPECT_EQ(ReadLines("C:\\SUB\\DUP.TXT"), Names{"camel!"});
}

// Names alike in their first 8 bytes are ordered by the rest, and case
// variants among them still count once, with the first in byte order.
TEST_F(SearchTest, NamesAlikeInTheirFirstEightBytesComeInOrderAndOnce) {
  for (const char* name : {"Sub/ABCDEFGH.ZIP", "Sub/abcdefgh.arj", "Sub/AbcdefgH", "Sub/ABCDEFGH.Z",
                           "Sub/abcdefgh.zip", "Sub/ABCDEFGH.ZI", "Sub/abcdefgh.ZIP"})
    WriteFile(C(name), name);
  EXPECT_EQ(Search("C:\\SUB\\*.*", 0),
            (Names{"ABCDEFGH", "ABCDEFGH.ARJ", "ABCDEFGH.Z", "ABCDEFGH.ZI", "ABCDEFGH.ZIP"}));
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\SUB\\*.ZIP", 0, rec), dos::kOk);
  EXPECT_STREQ(rec.diskName, "ABCDEFGH.ZIP");
  EXPECT_EQ(dos::FindNext(rec), dos::kNoMoreFiles);
}

TEST_F(SearchTest, EntryCarriesItsNameAsItStandsOnDisk) {
  WriteFile(C("Sub/dup.txt"), "lower");
  WriteFile(C("Sub/Dup.Txt"), "camel!");
  WriteFile(C("Sub/MiXeD.Zip"), "mixed");
  Names upper, onDisk;
  dos::SearchRec rec;
  for (uint16_t s = dos::FindFirst("C:\\SUB\\*.*", 0, rec); s == dos::kOk; s = dos::FindNext(rec)) {
    upper.emplace_back(rec.name);
    onDisk.emplace_back(rec.diskName);
  }
  EXPECT_EQ(upper, (Names{"DUP.TXT", "MIXED.ZIP"}));
  // The case variant a lookup opens.
  EXPECT_EQ(onDisk, (Names{"Dup.Txt", "MiXeD.Zip"}));
  ASSERT_EQ(dos::FindFirst("C:\\README.TXT", 0, rec), dos::kOk);
  EXPECT_STREQ(rec.diskName, "readme.txt");
  dos::FindClose(rec);
}

TEST_F(SearchTest, EntryCarriesSizeAndTime) {
  WriteFile(C("Sub/DATED.TXT"), "12345");
  timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
  tm local{};
  local.tm_year = 1999 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 31;
  local.tm_hour = 23;
  local.tm_min = 59;
  local.tm_sec = 59;
  local.tm_isdst = -1;
  times[1].tv_sec = mktime(&local);
  ASSERT_EQ(utimensat(AT_FDCWD, C("Sub/DATED.TXT").c_str(), times, 0), 0);
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\SUB\\DATED.TXT", 0, rec), dos::kOk);
  EXPECT_EQ(rec.size, 5);
  EXPECT_EQ(rec.attr, dos::kArchive);
  // 1999-12-31 23:59:58 as DOS packs it.
  EXPECT_EQ(rec.time, (19u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u);
  EXPECT_EQ(dos::FindNext(rec), dos::kNoMoreFiles);
  EXPECT_EQ(dos::FindNext(rec), dos::kNoMoreFiles);
}

// A directory big enough for its stats to be shared out among threads:
// each entry still carries its own size, kind and date, and an entry that
// is no file of the search (a directory, a link to nothing) is left out.
TEST_F(SearchTest, EveryEntryOfABigDirectoryCarriesItsOwnStatus) {
  MakeDirs(C("BIG"));
  constexpr int kFiles = 9000;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = C("BIG/f" + std::to_string(i) + ".zip");
    WriteFile(name, std::string(static_cast<size_t>(i % 97), 'x'));
    // Each file's own minute of 2001.
    const timespec times[2] = {{0, UTIME_OMIT}, {978307200 + i * 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  }
  for (int i = 0; i < kFiles; i += 1000) {
    MakeDirs(C("BIG/d" + std::to_string(i)));
    ASSERT_EQ(symlink("nowhere", C("BIG/gone" + std::to_string(i)).c_str()), 0);
  }
  dos::SearchRec rec;
  uint16_t status = dos::FindFirst("C:\\BIG\\*.*", 0, rec);
  int seen = 0;
  for (; status == dos::kOk; status = dos::FindNext(rec), ++seen) {
    const std::string name(rec.diskName);
    SCOPED_TRACE(name);
    ASSERT_EQ(name[0], 'f');
    const int i = std::stoi(name.substr(1));
    EXPECT_EQ(rec.size, i % 97);
    EXPECT_EQ(rec.attr, dos::kArchive);
    tm local{};
    const time_t t = 978307200 + i * 60;
    ASSERT_NE(localtime_r(&t, &local), nullptr);
    EXPECT_EQ((rec.time >> 5) & 0x3F, static_cast<uint32_t>(local.tm_min));
    EXPECT_EQ((rec.time >> 11) & 0x1F, static_cast<uint32_t>(local.tm_hour));
    EXPECT_EQ((rec.time >> 16) & 0x1F, static_cast<uint32_t>(local.tm_mday));
  }
  EXPECT_EQ(status, dos::kNoMoreFiles);
  EXPECT_EQ(seen, kFiles);
  EXPECT_EQ(Search("C:\\BIG\\D*.*", dos::kDirectory).size(), 9u);
}

TEST_F(SearchTest, SearchesRunSideBySideAndAnUnfinishedOneIsFreedByTheNext) {
  dos::SearchRec a;
  dos::SearchRec b;
  ASSERT_EQ(dos::FindFirst("C:\\*.ZIP", 0, a), dos::kOk);
  ASSERT_EQ(dos::FindFirst("C:\\*", 0, b), dos::kOk);
  EXPECT_STREQ(a.name, "A.ZIP");
  EXPECT_STREQ(b.name, "NOEXT");
  ASSERT_EQ(dos::FindNext(a), dos::kOk);
  ASSERT_EQ(dos::FindNext(b), dos::kOk);
  EXPECT_STREQ(a.name, "B.ZIP");
  EXPECT_STREQ(b.name, "X");
  // Many searches left unfinished do not run out of room.
  for (int i = 0; i < 200; ++i) {
    dos::SearchRec left;
    ASSERT_EQ(dos::FindFirst("C:\\*.*", 0, left), dos::kOk);
  }
  dos::SearchRec c;
  ASSERT_EQ(dos::FindFirst("C:\\*.ZIP", 0, c), dos::kOk);
  ASSERT_EQ(dos::FindFirst("C:\\*", 0, c), dos::kOk);  // the same record starts anew
  EXPECT_STREQ(c.name, "NOEXT");
  ASSERT_EQ(dos::FindNext(c), dos::kOk);
  EXPECT_STREQ(c.name, "X");
  EXPECT_EQ(dos::FindNext(c), dos::kNoMoreFiles);
}

}  // namespace
