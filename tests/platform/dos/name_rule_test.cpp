// The name rule: which names of a directory are files of the system, by
// default DOS names and with long names every regular file but dotfiles;
// the search, lookups, renames and moves under each, and the files each
// passes over.
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using Names = std::vector<std::string>;

class NameRuleTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    for (const char* name : {"my-long-release-name-v2.1.tar.gz", "Name With Spaces.zip",
                             "\xC3\x9c"
                             "berblick.zip",
                             "ABCDEFGHI.ZIP", "photo.jpeg", "FOO.TAR.GZ", "a+b.zip", "PLAIN.ZIP", ".hidden",
                             "tab\there.zip", "my-long-release-name-v2.2.tar.gz"})
      WriteFile(C(name), name);
    MakeDirs(C("long directory"));
  }
  void TearDown() override {
    dos::SetNameRule(dos::NameRule::Dos);
    DosTest::TearDown();
  }

  static Names Search(const std::string& pattern) {
    Names names;
    dos::SearchRec rec;
    for (uint16_t s = dos::FindFirst(pattern, dos::kDirectory, rec); s == dos::kOk && names.size() < 100;
         s = dos::FindNext(rec)) {
      names.emplace_back(rec.diskName);
      EXPECT_EQ(std::string(rec.name).size(), names.back().size());
    }
    return names;
  }
  static Names PassedOver() {
    Names names;
    EXPECT_EQ(dos::PassedOverFiles("C:\\", names), dos::kOk);
    return names;
  }
};

TEST_F(NameRuleTest, ByDefaultOnlyDosNamesAreFilesAndTheOthersArePassedOver) {
  EXPECT_EQ(Search("C:\\*.*"), (Names{"PLAIN.ZIP"}));
  EXPECT_EQ(PassedOver(), (Names{"ABCDEFGHI.ZIP", "FOO.TAR.GZ", "Name With Spaces.zip", "a+b.zip",
                                 "my-long-release-name-v2.1.tar.gz", "my-long-release-name-v2.2.tar.gz",
                                 "photo.jpeg", "tab\there.zip",
                                 "\xC3\x9c"
                                 "berblick.zip"}));
}

TEST_F(NameRuleTest, LongNamesAreFilesButDotfilesAndControlCharactersAreNot) {
  dos::SetNameRule(dos::NameRule::Long);
  EXPECT_EQ(Search("C:\\*.*"), (Names{"a+b.zip", "ABCDEFGHI.ZIP", "FOO.TAR.GZ", "long directory",
                                      "my-long-release-name-v2.1.tar.gz", "my-long-release-name-v2.2.tar.gz",
                                      "Name With Spaces.zip", "photo.jpeg", "PLAIN.ZIP",
                                      "\xC3\x9c"
                                      "berblick.zip"}));
  EXPECT_EQ(PassedOver(), (Names{"tab\there.zip"}));
  // A name without wildcards finds its file in any letter case.
  EXPECT_EQ(Search("C:\\NAME WITH SPACES.ZIP"), (Names{"Name With Spaces.zip"}));
  EXPECT_EQ(Search("C:\\.hidden"), Names{});
  std::string bytes;
  EXPECT_TRUE(dos::ReadAllBytes("C:\\MY-LONG-RELEASE-NAME-V2.1.TAR.GZ", bytes));
  EXPECT_EQ(bytes, "my-long-release-name-v2.1.tar.gz");
  EXPECT_FALSE(dos::ReadAllBytes("C:\\.hidden", bytes));
}

TEST_F(NameRuleTest, CaseVariantsOfALongNameCountOnce) {
  dos::SetNameRule(dos::NameRule::Long);
  WriteFile(C("Name with spaces.ZIP"), "variant");
  const Names found = Search("C:\\*.*");
  EXPECT_EQ(std::count_if(found.begin(), found.end(),
                          [](const std::string& n) { return n.size() == 20 && n[0] == 'N'; }),
            1);
  EXPECT_EQ(Search("C:\\name with spaces.zip"), (Names{"Name With Spaces.zip"}));
}

// The search gives long names in the order of their capitals whether they
// differ early, past their first 12 bytes or past their first 16; case
// variants count once, as the first in byte order.
TEST_F(NameRuleTest, LongNamesComeInTheOrderOfTheirCapitalsWhereverTheyDiffer) {
  dos::SetNameRule(dos::NameRule::Long);
  MakeDirs(C("SUB"));
  for (const char* name :
       {"upload 0000002.zip", "upload 0000001 b.zip", "Upload 0000001 A.zip", "upload 00000011.zip",
        "UPLOAD 0000001 a.zip", "upload 0000001.zip", "upload 000000.zip", "Upload 0000001 A"})
    WriteFile(C(std::string("SUB/") + name), name);
  EXPECT_EQ(Search("C:\\SUB\\*.*"),
            (Names{"upload 000000.zip", "Upload 0000001 A", "UPLOAD 0000001 a.zip", "upload 0000001 b.zip",
                   "upload 0000001.zip", "upload 00000011.zip", "upload 0000002.zip"}));
}

TEST_F(NameRuleTest, RenamesAndMovesTakeLongNamesOnlyUnderTheirRule) {
  MakeDirs(C("OTHER"));
  EXPECT_EQ(dos::RenameFile("C:\\PLAIN.ZIP", "C:\\plain and simple.zip"), dos::kPathNotFound);
  EXPECT_EQ(dos::RenameFile("C:\\photo.jpeg", "C:\\PHOTO.JPG"), dos::kFileNotFound);
  dos::SetNameRule(dos::NameRule::Long);
  EXPECT_EQ(dos::RenameFile("C:\\PLAIN.ZIP", "C:\\plain and simple.zip"), dos::kOk);
  EXPECT_EQ(ReadFile(C("plain and simple.zip")), "PLAIN.ZIP");
  EXPECT_EQ(dos::RenameFile("C:\\photo.jpeg", "C:\\PHOTO.JPG"), dos::kOk);
  // Never over a name there in any case; a change of case alone goes.
  EXPECT_EQ(dos::RenameFile("C:\\PHOTO.JPG", "C:\\name with spaces.ZIP"), dos::kAccessDenied);
  EXPECT_EQ(dos::RenameFile("C:\\Name With Spaces.zip", "C:\\NAME WITH SPACES.ZIP"), dos::kOk);
  EXPECT_EQ(dos::RenameFile("C:\\PHOTO.JPG", "C:\\.photo"), dos::kPathNotFound);
  EXPECT_EQ(dos::RenameFile("C:\\PHOTO.JPG", "C:\\line\nend.jpg"), dos::kPathNotFound);
  EXPECT_EQ(dos::MoveFile("C:\\FOO.TAR.GZ", "C:\\OTHER\\FOO.TAR.GZ"), dos::kOk);
  EXPECT_EQ(ReadFile(C("OTHER/FOO.TAR.GZ")), "FOO.TAR.GZ");
  EXPECT_EQ(dos::MoveFile("C:\\a+b.zip", "C:\\OTHER\\foo.tar.gz"), dos::kFileExists);
}

}  // namespace
