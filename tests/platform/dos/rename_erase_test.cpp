// Rename and delete.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/dos/dos_fixture.h"

namespace {

// Renames and erases entries of a small directory and checks the status together with a full
// listing afterwards, so that an unwanted side effect is seen as well as a wrong answer. SetUp
// supplies a plain file, one in small letters, one without a DOS name and a directory, which
// between them cover the main reasons for a refusal. The batch tests call EraseFiles and expect
// for each path what a single EraseFile would give, in the order of the paths.
class RenameTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteFile(C("OLD.ZIP"), "old");
    WriteFile(C("other.zip"), "other");
    WriteFile(C("long name.zip"), "long");
    MakeDirs(C("SUB"));
  }
};

TEST_F(RenameTest, RenameNeverReplacesAFile) {
  struct Case {
    const char* from;
    const char* to;
    uint16_t status;
    std::vector<std::string> after;
  };
  // Sorted as Entries lists them, in byte order, so capitals come before small letters.
  const std::vector<std::string> unchanged{"OLD.ZIP", "SUB", "long name.zip", "other.zip"};
  // The rows run in order on one directory. Only the last one changes it and must stay last, or
  // the rows after it would no longer meet the unchanged listing. A name taken by a file or a
  // directory gives kAccessDenied, a target without a DOS name kPathNotFound, and a source without
  // one kFileNotFound.
  const Case cases[] = {
      {"C:\\OLD.ZIP", "C:\\OTHER.ZIP", dos::kAccessDenied, unchanged},
      {"C:\\OLD.ZIP", "C:\\other.zip", dos::kAccessDenied, unchanged},
      {"C:\\OLD.ZIP", "C:\\SUB", dos::kAccessDenied, unchanged},
      {"C:\\OLD.ZIP", "C:\\long name.zip", dos::kPathNotFound, unchanged},
      {"C:\\OLD.ZIP", "C:\\TOOLONGNAME.ZIP", dos::kPathNotFound, unchanged},
      {"C:\\OLD.ZIP", "C:\\NODIR\\NEW.ZIP", dos::kPathNotFound, unchanged},
      {"C:\\NONE.ZIP", "C:\\NEW.ZIP", dos::kFileNotFound, unchanged},
      {"C:\\long name.zip", "C:\\NEW.ZIP", dos::kFileNotFound, unchanged},
      {"C:\\SUB", "C:\\NEW", dos::kAccessDenied, unchanged},
      {"C:\\old.zip", "C:\\New.Zip", dos::kOk, {"New.Zip", "SUB", "long name.zip", "other.zip"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(dos::RenameFile(c.from, c.to), c.status);
    EXPECT_EQ(Entries(C("")), c.after);
  }
  // The contents show that the file moved with its name and that the refused target was not
  // overwritten.
  EXPECT_EQ(ReadFile(C("New.Zip")), "old");
  EXPECT_EQ(ReadFile(C("other.zip")), "other");
}

TEST_F(RenameTest, ChangeOfLetterCaseAloneIsAllowed) {
  // The lookup of OTHER.ZIP finds other.zip, the very file being renamed, so the rule against an
  // existing target must not count the source itself.
  ASSERT_EQ(dos::RenameFile("C:\\other.zip", "C:\\OTHER.ZIP"), dos::kOk);
  EXPECT_EQ(Entries(C("")), (std::vector<std::string>{"OLD.ZIP", "OTHER.ZIP", "SUB", "long name.zip"}));
  // Source and target are now the same to the letter; this succeeds and must leave the file in
  // place.
  ASSERT_EQ(dos::RenameFile("C:\\OTHER.ZIP", "C:\\OTHER.ZIP"), dos::kOk);
  EXPECT_EQ(ReadFile(C("OTHER.ZIP")), "other");
}

TEST_F(RenameTest, RenameMovesIntoAnotherDirectory) {
  // The target's directory is found as SUB although written in small letters.
  ASSERT_EQ(dos::RenameFile("C:\\OLD.ZIP", "C:\\sub\\MOVED.ZIP"), dos::kOk);
  EXPECT_EQ(ReadFile(C("SUB/MOVED.ZIP")), "old");
  EXPECT_FALSE(PathExists(C("OLD.ZIP")));
}

TEST_F(RenameTest, EraseTakesRegularFilesOnly) {
  EXPECT_EQ(dos::EraseFile("C:\\old.zip"), dos::kOk);
  EXPECT_FALSE(PathExists(C("OLD.ZIP")));
  // The first erase removed it, so the same name in other letters is now simply not found.
  EXPECT_EQ(dos::EraseFile("C:\\OLD.ZIP"), dos::kFileNotFound);
  EXPECT_EQ(dos::EraseFile("C:\\SUB"), dos::kAccessDenied);
  EXPECT_EQ(dos::EraseFile("C:\\long name.zip"), dos::kFileNotFound);
  EXPECT_EQ(dos::EraseFile("C:\\NODIR\\X.ZIP"), dos::kPathNotFound);
  EXPECT_EQ(Entries(C("")), (std::vector<std::string>{"SUB", "long name.zip", "other.zip"}));
}

// A batch long enough to be deleted by several threads, with every kind of
// path EraseFile refuses among the files it takes: each status lands in its
// own place, and only the files refused or absent are left.
TEST_F(RenameTest, EraseFilesGivesEachPathItsOwnStatus) {
  struct Refused {
    const char* path;
    uint16_t status;
  };
  const Refused refused[] = {{"C:\\RO.ZIP", dos::kAccessDenied},
                             {"C:\\SUB", dos::kAccessDenied},
                             {"C:\\NONE.ZIP", dos::kFileNotFound},
                             {"C:\\long name.zip", dos::kFileNotFound},
                             {"C:\\NODIR\\X.ZIP", dos::kPathNotFound}};
  WriteFile(C("RO.ZIP"), "read only");
  // On Linux, removing a file depends on the rights of its directory and not on the file's own
  // mode, so the refusal of a read-only file has to come from EraseFiles itself.
  ASSERT_EQ(chmod(C("RO.ZIP").c_str(), 0444), 0);
  std::vector<std::string> paths;
  std::vector<uint16_t> expected;
  for (int i = 0; i < 50; ++i) {
    const std::string name = "f" + std::to_string(i) + ".zip";
    WriteFile(C(name), name);
    // Every third path in capitals: found in any letter case.
    paths.push_back("C:\\" + (i % 3 == 0 ? "F" + std::to_string(i) + ".ZIP" : name));
    expected.push_back(dos::kOk);
    // True for 5, 15, 25, 35 and 45, and i / 10 then gives 0 to 4, so each of the five refused
    // paths goes in once. Both lists grow together, which keeps a path and its status at the same
    // index, 55 in all.
    if (i % 10 == 5) {
      paths.push_back(refused[i / 10].path);
      expected.push_back(refused[i / 10].status);
    }
  }
  // Comparing the whole list checks the order too: a status stored under a neighbour's index would
  // show around the refused paths.
  EXPECT_EQ(dos::EraseFiles(paths), expected);
  EXPECT_EQ(Entries(C("")),
            (std::vector<std::string>{"OLD.ZIP", "RO.ZIP", "SUB", "long name.zip", "other.zip"}));
  EXPECT_EQ(dos::EraseFiles({}), std::vector<uint16_t>{});
}

// The same file asked twice in one batch goes once; the other ask finds it
// gone, whichever thread came second.
TEST_F(RenameTest, EraseFilesTakesAFileAskedTwiceOnce) {
  std::vector<std::string> paths;
  for (int i = 0; i < 20; ++i) {
    WriteFile(C("F" + std::to_string(i) + ".ZIP"), "x");
    paths.push_back("C:\\F" + std::to_string(i) + ".ZIP");
  }
  // Both spellings lead to the one file OLD.ZIP, so this also covers a repeat that equal strings
  // would not reveal.
  paths.push_back("C:\\old.zip");
  paths.push_back("C:\\OLD.ZIP");
  const std::vector<uint16_t> statuses = dos::EraseFiles(paths);
  ASSERT_EQ(statuses.size(), paths.size());
  // The last two statuses are left out here; the 20 files asked for once must all succeed.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end() - 2, dos::kOk), 20);
  std::vector<uint16_t> twice(statuses.end() - 2, statuses.end());
  // Either of the two requests may win the race, so the pair is sorted and both outcomes compare
  // equal.
  std::sort(twice.begin(), twice.end());
  EXPECT_EQ(twice, (std::vector<uint16_t>{dos::kOk, dos::kFileNotFound}));
  EXPECT_EQ(Entries(C("")), (std::vector<std::string>{"SUB", "long name.zip", "other.zip"}));
}

}  // namespace
