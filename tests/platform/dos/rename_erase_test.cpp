// Rename and delete.
#include "tests/platform/dos/dos_fixture.h"

namespace {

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
  const std::vector<std::string> unchanged{"OLD.ZIP", "SUB", "long name.zip", "other.zip"};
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
  EXPECT_EQ(ReadFile(C("New.Zip")), "old");
  EXPECT_EQ(ReadFile(C("other.zip")), "other");
}

TEST_F(RenameTest, ChangeOfLetterCaseAloneIsAllowed) {
  ASSERT_EQ(dos::RenameFile("C:\\other.zip", "C:\\OTHER.ZIP"), dos::kOk);
  EXPECT_EQ(Entries(C("")), (std::vector<std::string>{"OLD.ZIP", "OTHER.ZIP", "SUB", "long name.zip"}));
  ASSERT_EQ(dos::RenameFile("C:\\OTHER.ZIP", "C:\\OTHER.ZIP"), dos::kOk);
  EXPECT_EQ(ReadFile(C("OTHER.ZIP")), "other");
}

TEST_F(RenameTest, RenameMovesIntoAnotherDirectory) {
  ASSERT_EQ(dos::RenameFile("C:\\OLD.ZIP", "C:\\sub\\MOVED.ZIP"), dos::kOk);
  EXPECT_EQ(ReadFile(C("SUB/MOVED.ZIP")), "old");
  EXPECT_FALSE(PathExists(C("OLD.ZIP")));
}

TEST_F(RenameTest, EraseTakesRegularFilesOnly) {
  EXPECT_EQ(dos::EraseFile("C:\\old.zip"), dos::kOk);
  EXPECT_FALSE(PathExists(C("OLD.ZIP")));
  EXPECT_EQ(dos::EraseFile("C:\\OLD.ZIP"), dos::kFileNotFound);
  EXPECT_EQ(dos::EraseFile("C:\\SUB"), dos::kAccessDenied);
  EXPECT_EQ(dos::EraseFile("C:\\long name.zip"), dos::kFileNotFound);
  EXPECT_EQ(dos::EraseFile("C:\\NODIR\\X.ZIP"), dos::kPathNotFound);
  EXPECT_EQ(Entries(C("")), (std::vector<std::string>{"SUB", "long name.zip", "other.zip"}));
}

}  // namespace
