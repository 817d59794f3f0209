// A created file replaces the old one only when it is closed complete.
#include <unistd.h>

#include "tests/platform/dos/dos_fixture.h"

namespace {

class ReplaceTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteFile(C("FILES.BBS"), "old list\r\n");
    chmod(C("FILES.BBS").c_str(), 0640);
  }
};

TEST_F(ReplaceTest, FailedTextWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  const int code = InLimitedChild(1000, [] {
    dos::File f;
    if (dos::TextCreate(f, "C:\\files.bbs") != dos::kOk) return 1;
    uint16_t first = dos::kOk;
    for (int i = 0; i < 100 && first == dos::kOk; ++i) first = dos::TextWriteLine(f, std::string(100, 'n'));
    const uint16_t closed = dos::Close(f);
    // The failure shows at a write or, still buffered, at the close.
    return closed == dos::kDiskWriteError ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(C("FILES.BBS")), "old list\r\n");
  EXPECT_EQ(ModeOf(C("FILES.BBS")), 0640u);
  EXPECT_EQ(Entries(C("")), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(ReplaceTest, FailedRecordWriteLeavesTheOldFileWhole) {
  const int code = InLimitedChild(100, [] {
    dos::File f;
    if (dos::RecordCreate(f, "C:\\FILES.BBS", 64) != dos::kOk) return 1;
    const char rec[64] = {};
    if (dos::RecordWrite(f, rec) != dos::kOk) return 2;
    if (dos::RecordWrite(f, rec) != dos::kDiskWriteError) return 3;
    return dos::Close(f) == dos::kDiskWriteError ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile(C("FILES.BBS")), "old list\r\n");
  EXPECT_EQ(Entries(C("")), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(ReplaceTest, UntilTheCloseTheOldFileStaysAndNoSearchSeesTheNewOne) {
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\FILES.BBS"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, std::string(5000, 'n')), dos::kOk);
  EXPECT_EQ(ReadLines("C:\\FILES.BBS"), std::vector<std::string>{"old list"});
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\*.*", dos::kAnyFile, rec), dos::kOk);
  EXPECT_STREQ(rec.name, "FILES.BBS");
  EXPECT_EQ(rec.size, 10);
  EXPECT_EQ(dos::FindNext(rec), dos::kNoMoreFiles);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("FILES.BBS")), std::string(5000, 'n') + "\r\n");
  EXPECT_EQ(ModeOf(C("FILES.BBS")), 0640u);
  EXPECT_EQ(Entries(C("")), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(ReplaceTest, AbandonDiscardsTheNewFile) {
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\FILES.BBS"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "half"), dos::kOk);
  dos::Abandon(f);
  EXPECT_EQ(dos::Close(f), dos::kFileNotOpen);
  ASSERT_EQ(dos::RecordCreate(f, "C:\\NEW.DAT", 1), dos::kOk);
  dos::Abandon(f);
  EXPECT_EQ(ReadFile(C("FILES.BBS")), "old list\r\n");
  EXPECT_EQ(Entries(C("")), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(ReplaceTest, NewFileGetsTheUmaskPermissions) {
  const mode_t old = umask(027);
  dos::File f;
  ASSERT_EQ(dos::RecordCreate(f, "C:\\NEW.DAT", 1), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  umask(old);
  EXPECT_EQ(ModeOf(C("NEW.DAT")), 0640u);
  EXPECT_EQ(ReadFile(C("NEW.DAT")), "");
}

TEST_F(ReplaceTest, ALinkedFileIsReplacedBehindItsLink) {
  MakeDirs(tmp_ / "real");
  WriteFile(tmp_ / "real/LIST.TXT", "old\r\n");
  ASSERT_EQ(symlink((tmp_ / "real/LIST.TXT").c_str(), C("LIST.TXT").c_str()), 0);
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\LIST.TXT"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "new"), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  struct stat st;
  ASSERT_EQ(lstat(C("LIST.TXT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(tmp_ / "real/LIST.TXT"), "new\r\n");
  EXPECT_EQ(Entries(tmp_ / "real"), std::vector<std::string>{"LIST.TXT"});
}

}  // namespace
