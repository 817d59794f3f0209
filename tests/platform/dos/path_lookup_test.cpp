// Paths: the drive map, lookup regardless of letter case, the DOS name
// filter and the 254-character limit.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/dos/dos_internal.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

// Every test starts from this tree. Each file holds different text, so the content that Open
// returns tells which of several similar names a lookup reached, where a status alone could not.
class PathTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    MakeDirs(C("Files/Util"));
    WriteFile(C("Files/Util/files.bbs"), "util list");
    // Three spellings of one DOS name side by side need a host file system that tells letter case
    // apart; on one that folds case the three writes would land in a single file.
    WriteFile(C("MIXED.TXT"), "upper");
    WriteFile(C("mixed.txt"), "lower");
    WriteFile(C("Mixed.Txt"), "camel");
    // This and the next two names break the DOS form in different ways: a space, a base of eleven
    // letters, an extension of four.
    WriteFile(C("long name.txt"), "long");
    WriteFile(C("toolongname.zip"), "toolong");
    WriteFile(C("ABC.TXTX"), "longext");
    MakeDirs(C("long dir name"));
    WriteFile(C("long dir name/X.TXT"), "hidden dir");
    // Lies beside the directory of drive C, not in it, so the tests reach it by its Linux path.
    MakeDirs(tmp_ / "my bbs");
    WriteFile(tmp_ / "my bbs/AREA.TXT", "linux dir");
    // A directory and a file whose names differ only in letter case.
    WriteFile(C("AREA"), "a file");
    MakeDirs(C("area"));
    WriteFile(C("area/X.TXT"), "in the directory");
  }

  // The status of opening the path, and the first line of the file opened.
  std::pair<uint16_t, std::string> Open(const std::string& path) {
    // The content is empty whenever opening fails, which is why the failing rows of the table
    // below expect an empty string. A file that opened is also read and closed here, so no handle
    // outlives the call.
    dos::File f;
    const uint16_t status = dos::TextOpenRead(f, path);
    if (status != dos::kOk) return {status, ""};
    char buf[80];
    int len = 0;
    EXPECT_EQ(dos::TextReadLine(f, buf, 80, len), dos::kOk);
    EXPECT_EQ(dos::Close(f), dos::kOk);
    return {status, std::string(buf, static_cast<size_t>(len))};
  }
};

TEST_F(PathTest, FindsEveryComponentRegardlessOfCase) {
  struct Case {
    std::string path;
    uint16_t status;
    std::string content;
  };
  // Each row is a path, the status of opening it and the line read. With no exact match the lowest
  // spelling in byte order wins: mIXED.TXT gives "upper", since MIXED.TXT sorts before Mixed.Txt
  // and mixed.txt, capitals coming first. A missing last name is kFileNotFound, a missing or
  // unusable directory on the way kPathNotFound.
  const Case cases[] = {
      {"C:\\FILES\\UTIL\\FILES.BBS", dos::kOk, "util list"},
      {"c:/files/util/Files.Bbs", dos::kOk, "util list"},
      {"C:FILES\\UTIL\\files.bbs", dos::kOk, "util list"},
      {"C:\\\\FILES\\.\\UTIL\\\\FILES.BBS", dos::kOk, "util list"},
      // An exact match wins; else the first in byte order.
      {"C:\\mixed.txt", dos::kOk, "lower"},
      {"C:\\MIXED.TXT", dos::kOk, "upper"},
      {"C:\\Mixed.Txt", dos::kOk, "camel"},
      {"C:\\mIXED.TXT", dos::kOk, "upper"},
      {"C:\\FILES\\..\\mixed.txt", dos::kOk, "lower"},
      // Only DOS names exist: no match, no truncation.
      {"C:\\long name.txt", dos::kFileNotFound, ""},
      {"C:\\toolongname.zip", dos::kFileNotFound, ""},
      {"C:\\TOOLONGN.ZIP", dos::kFileNotFound, ""},
      {"C:\\abc.txtx", dos::kFileNotFound, ""},
      {"C:\\nosuch.txt", dos::kFileNotFound, ""},
      {"C:\\NOSUCH\\FILES.BBS", dos::kPathNotFound, ""},
      {"C:\\FILES\\UTIL\\FILES.BBS\\X", dos::kPathNotFound, ""},
      // ".." never leaves the drive.
      {"C:\\..\\c\\MIXED.TXT", dos::kPathNotFound, ""},
      {"C:\\FILES\\..\\..\\c\\MIXED.TXT", dos::kPathNotFound, ""},
      // Directories may have any name; a file of the directory's name is
      // passed over.
      {"C:\\long dir name\\X.TXT", dos::kOk, "hidden dir"},
      {"C:\\LONG DIR NAME\\x.txt", dos::kOk, "hidden dir"},
      {"C:\\long dir name\\..\\MIXED.TXT", dos::kOk, "upper"},
      {"C:\\AREA\\X.TXT", dos::kOk, "in the directory"},
      {"C:\\AREA", dos::kOk, "a file"},
      // Drives.
      {"D:\\MIXED.TXT", dos::kInvalidDrive, ""},
      {"1:\\MIXED.TXT", dos::kInvalidDrive, ""},
      {"C:\\FILES", dos::kAccessDenied, ""},
      // A Linux path: its directories too.
      {tmp_.path() + "/c/files/util/FILES.BBS", dos::kOk, "util list"},
      {tmp_.path() + "/my bbs/area.txt", dos::kOk, "linux dir"},
      {tmp_.path() + "/MY BBS/area.txt", dos::kOk, "linux dir"},
      {tmp_.path() + "/my bbs/AREA.TXT/X", dos::kPathNotFound, ""},
      {tmp_.path() + "/c/long name.txt", dos::kFileNotFound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto [status, content] = Open(c.path);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(content, c.content);
  }
}

// The variables are set after SetUp and still take effect, and E is invalid again once its
// variable is gone, so a mapping must be looked up afresh and not kept from an earlier call.
TEST_F(PathTest, DriveLettersAreCaseInsensitiveAndEachHasItsOwnMap) {
  MakeDirs(tmp_ / "other");
  WriteFile(tmp_ / "other/MIXED.TXT", "drive e");
  setenv("ZUB_DRIVE_E", (tmp_ / "other").c_str(), 1);
  // An empty value counts as no drive at all: kInvalidDrive, the same as for an unset variable.
  setenv("ZUB_DRIVE_F", "", 1);
  EXPECT_EQ(Open("e:\\mixed.txt").second, "drive e");
  EXPECT_EQ(Open("E:MIXED.TXT").second, "drive e");
  EXPECT_EQ(Open("c:\\MIXED.TXT").second, "upper");
  EXPECT_EQ(Open("F:\\MIXED.TXT").first, dos::kInvalidDrive);
  // The environment belongs to the whole process, so a mapping left set would reach the tests that
  // run after this one.
  unsetenv("ZUB_DRIVE_E");
  unsetenv("ZUB_DRIVE_F");
  EXPECT_EQ(Open("E:\\MIXED.TXT").first, dos::kInvalidDrive);
}

// The drive itself is valid here because its variable has a value; only the directory behind it is
// absent, hence kPathNotFound and not kInvalidDrive. Creating a file does not make that directory
// either.
TEST_F(PathTest, DriveMappedToAMissingDirectoryIsPathNotFound) {
  setenv("ZUB_DRIVE_G", (tmp_ / "absent").c_str(), 1);
  EXPECT_EQ(Open("G:\\MIXED.TXT").first, dos::kPathNotFound);
  dos::File f;
  EXPECT_EQ(dos::TextCreate(f, "G:\\NEW.TXT"), dos::kPathNotFound);
  unsetenv("ZUB_DRIVE_G");
}

TEST_F(PathTest, RelativePathWithoutDriveStartsAtTheCurrentDirectory) {
  // The current directory is shared by the whole process, so it is saved here and put back at the
  // end.
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(C("Files").c_str()), 0);
  // These checks are EXPECT, not ASSERT, so that a failure still runs on to the chdir that
  // restores the directory.
  EXPECT_EQ(Open("util\\FILES.BBS").second, "util list");
  EXPECT_EQ(Open("../mixed.txt").second, "lower");
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(PathTest, PathOfMoreThan254CharactersIsNeverOpened) {
  // "C:\" and 27 directories of eight letters take 246 characters, one of
  // two letters 249.
  std::string dir = "C:\\";
  std::string host = C("");
  // 3 characters for the drive and 27 times 9 make 246. The letter wraps after Z, so the last of
  // the 27 is named AAAAAAAA again, nested far below the first.
  for (int i = 0; i < 27; ++i) {
    dir += std::string(8, static_cast<char>('A' + i % 26)) + "\\";
    host += std::string(8, static_cast<char>('A' + i % 26)) + "/";
  }
  dir += "XY\\";
  host += "XY/";
  MakeDirs(host);
  WriteFile(host + "A.TXT", "longest");
  // This file really exists, so when its path of 249 + 6 = 255 characters is refused, the length
  // is the cause and not a missing file.
  WriteFile(host + "AB.TXT", "one too long");
  ASSERT_EQ((dir + "A.TXT").size(), 254u);
  EXPECT_EQ(Open(dir + "A.TXT").second, "longest");
  EXPECT_EQ(Open(dir + "AB.TXT").first, dos::kPathNotFound);

  dos::File f;
  EXPECT_EQ(dos::TextCreate(f, dir + "ABC.TXT"), dos::kPathNotFound);
  EXPECT_FALSE(PathExists(host + "ABC.TXT"));
  EXPECT_EQ(dos::RecordOpen(f, dir + "AB.TXT", 1, dos::OpenMode::Read), dos::kPathNotFound);
  // Erasing must fail without touching the file, which the next line checks on the host side.
  EXPECT_EQ(dos::EraseFile(dir + "AB.TXT"), dos::kPathNotFound);
  EXPECT_TRUE(PathExists(host + "AB.TXT"));
  dos::SearchRec rec;
  // The pattern is as long as AB.TXT, so the search is over the limit by one character as well.
  EXPECT_EQ(dos::FindFirst(dir + "AB.TX*", dos::kAnyFile, rec), dos::kPathNotFound);
  char out[256];
  EXPECT_EQ(dos::HostPath(dir + "AB.TXT", false, out, sizeof out), dos::kPathNotFound);
}

TEST_F(PathTest, NewFileTakesItsNameAsGivenAndAnExistingOneIsReplacedUnderItsOwnName) {
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\files\\New.Txt"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "new"), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  // The directory keeps its spelling on disk, Files, while the new name keeps the case it was
  // given. TextWriteLine ends the line with CR and LF.
  EXPECT_EQ(ReadFile(C("Files/New.Txt")), "new\r\n");

  ASSERT_EQ(dos::TextCreate(f, "C:\\FILES\\UTIL\\FILES.BBS"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "replaced"), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  // A single entry proves that the create found files.bbs and emptied it, instead of adding a
  // second file spelled FILES.BBS.
  EXPECT_EQ(Entries(C("Files/Util")), std::vector<std::string>{"files.bbs"});
  EXPECT_EQ(ReadFile(C("Files/Util/files.bbs")), "replaced\r\n");
}

TEST_F(PathTest, NewFileMustHaveADosName) {
  // Besides a space and a long base, the names have two dots, a plus sign, no base, a dot with
  // nothing after it, and no file name at all. Creating answers kPathNotFound for them, where
  // opening such a name to read gives kFileNotFound.
  for (const char* name : {"C:\\long name.txt", "C:\\toolongname.zip", "C:\\A.B.C", "C:\\A+B.TXT",
                           "C:\\.HIDDEN", "C:\\NAME.", "C:\\FILES\\"}) {
    SCOPED_TRACE(name);
    dos::File f;
    EXPECT_EQ(dos::TextCreate(f, name), dos::kPathNotFound);
    EXPECT_EQ(dos::RecordCreate(f, name, 1), dos::kPathNotFound);
  }
  // The list is exactly what SetUp made, in byte order, so none of the refused creates left a file
  // behind, not even under a shortened name.
  EXPECT_EQ(Entries(C("")),
            (std::vector<std::string>{"ABC.TXTX", "AREA", "Files", "MIXED.TXT", "Mixed.Txt", "area",
                                      "long dir name", "long name.txt", "mixed.txt", "toolongname.zip"}));
}

TEST_F(PathTest, HostPathNamesTheFileALookupFinds) {
  char out[4096];
  ASSERT_EQ(dos::HostPath("c:\\files\\util\\files.bbs", false, out, sizeof out), dos::kOk);
  EXPECT_EQ(std::string(out), C("Files/Util/files.bbs"));
  // With true the last name may be missing and comes back as given, behind the directory's
  // spelling on disk; with false the same path is kFileNotFound.
  ASSERT_EQ(dos::HostPath("C:\\FILES\\NEWFILE.TXT", true, out, sizeof out), dos::kOk);
  EXPECT_EQ(std::string(out), C("Files/NEWFILE.TXT"));
  EXPECT_EQ(dos::HostPath("C:\\FILES\\NEWFILE.TXT", false, out, sizeof out), dos::kFileNotFound);
  // Eight bytes cannot hold the host path, and that is reported as an error rather than as a
  // cut-off path.
  EXPECT_EQ(dos::HostPath("C:\\FILES\\UTIL\\FILES.BBS", false, out, 8), dos::kPathNotFound);
}

// An existing entry's path, looked up in its exact case first, is what
// the whole resolve finds, or the same error.
TEST_F(PathTest, AnExistingEntryIsFoundAsTheWholeResolveFindsIt) {
  const std::string paths[] = {
      "C:\\Files\\Util\\files.bbs",  // every letter as on disk
      "C:\\FILES\\UTIL\\FILES.BBS",
      "c:/Files//./Util/files.bbs",
      "C:\\mixed.txt",
      "C:\\mIXED.TXT",
      "C:\\Files\\..\\mixed.txt",
      "C:\\..\\c\\mixed.txt",
      "C:\\long name.txt",
      "C:\\long dir name\\X.TXT",
      "C:\\AREA",
      "C:\\AREA\\X.TXT",
      "C:\\area",
      "C:\\area\\",
      "C:\\nosuch.txt",
      "C:\\Files\\Util\\files.bbs\\X",
      "D:\\mixed.txt",
      tmp_.path() + "/my bbs/AREA.TXT",
      tmp_.path() + "/MY BBS/area.txt",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    char whole[4096];
    const uint16_t wholeStatus = dos::HostPath(path, false, whole, sizeof whole);
    struct stat st {};
    struct stat named {};
    char exact[4096];
    const uint16_t status = dos::internal::ExistingHostPath(path, exact, st, named);
    struct stat own {};
    // HostPath serves as the yardstick, and lstat, which does not follow a symbolic link, tells
    // whether an entry stands at the path it gave.
    const bool there = wholeStatus == dos::kOk && lstat(whole, &own) == 0;
    // An error from HostPath is expected unchanged; a path it accepts with nothing there must be
    // kFileNotFound.
    EXPECT_EQ(status, wholeStatus == dos::kOk && !there ? dos::kFileNotFound : wholeStatus);
    if (status != dos::kOk || !there) continue;
    EXPECT_EQ(std::string(exact), std::string(whole));
    // The inode shows that the stat data belong to the very entry named, which matters for pairs
    // such as AREA and area.
    EXPECT_EQ(st.st_ino, own.st_ino);
  }
}

}  // namespace
