// Files of fixed-size records and untyped blocks.
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/dos/dos_fixture.h"

namespace {

// Writes known bytes to a host file, opens it with a chosen record size and checks how the bytes
// are counted, read and changed in units of that size. RecordRead treats a missing or short record
// as an error, while BlockRead reports how many whole records it got and succeeds even with none.
// The last test takes the real open as the measure for OpensForWriting.
class RecordTest : public DosTest {};

TEST_F(RecordTest, ReadsWholeRecordsAndAShortOneIsAReadError) {
  WriteFile(C("DATA.DAT"),
            "abcdefgh"
            "ijk");
  dos::File f;
  // Eleven bytes in records of 4 make two whole records with 3 bytes over, so the size is 11 / 4 =
  // 2.
  ASSERT_EQ(dos::RecordOpen(f, "C:\\data.dat", 4, dos::OpenMode::Read), dos::kOk);
  int32_t size = -1;
  ASSERT_EQ(dos::RecordFileSize(f, size), dos::kOk);
  EXPECT_EQ(size, 2);
  // One byte more than a record, kept zero, so that the four bytes read end as a C string.
  char rec[5] = {};
  ASSERT_EQ(dos::RecordRead(f, rec), dos::kOk);
  EXPECT_STREQ(rec, "abcd");
  ASSERT_EQ(dos::RecordRead(f, rec), dos::kOk);
  EXPECT_STREQ(rec, "efgh");
  // The 3 bytes left are not handed over as a partial record. A further read fails in the same
  // way, so the error lasts.
  EXPECT_EQ(dos::RecordRead(f, rec), dos::kDiskReadError);
  EXPECT_EQ(dos::RecordRead(f, rec), dos::kDiskReadError);
  EXPECT_EQ(dos::Close(f), dos::kOk);
}

TEST_F(RecordTest, CreatedFileHoldsTheRecordsWritten) {
  // The old text is 28 bytes and the two new records only 6, so anything not cleared by the
  // creation would show after "abcdef".
  WriteFile(C("DATA.DAT"), "old contents that are longer");
  dos::File f;
  ASSERT_EQ(dos::RecordCreate(f, "C:\\DATA.DAT", 3), dos::kOk);
  ASSERT_EQ(dos::RecordWrite(f, "abc"), dos::kOk);
  ASSERT_EQ(dos::RecordWrite(f, "def"), dos::kOk);
  int32_t size = -1;
  // The size is asked before the close and must already count both records written: 6 bytes / 3.
  ASSERT_EQ(dos::RecordFileSize(f, size), dos::kOk);
  EXPECT_EQ(size, 2);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("DATA.DAT")), "abcdef");
}

TEST_F(RecordTest, OpenForReadingAndWritingChangesInPlace) {
  WriteFile(C("DATA.DAT"), "abcdef");
  dos::File f;
  ASSERT_EQ(dos::RecordOpen(f, "C:\\DATA.DAT", 2, dos::OpenMode::ReadWrite), dos::kOk);
  char rec[2];
  ASSERT_EQ(dos::RecordRead(f, rec), dos::kOk);
  // Reading and writing share one position: the read of "ab" moves it to byte 2, so the write
  // replaces "cd" and leaves "ef" alone.
  ASSERT_EQ(dos::RecordWrite(f, "XY"), dos::kOk);
  ASSERT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("DATA.DAT")), "abXYef");
}

TEST_F(RecordTest, BlocksCountWholeRecords) {
  WriteFile(C("DATA.DAT"), std::string(5000, 'q'));
  dos::File in;
  ASSERT_EQ(dos::RecordOpen(in, "C:\\DATA.DAT", 1, dos::OpenMode::Read), dos::kOk);
  char buf[2048];
  std::vector<int> reads;
  std::string got;
  // With records of 1 byte the counts are bytes: 2048 + 2048 + 904 = 5000, then 0. The end of the
  // file is a count of 0 with kOk, so the loop has to stop on the count and not on the status.
  for (;;) {
    int done = -1;
    ASSERT_EQ(dos::BlockRead(in, buf, sizeof buf, done), dos::kOk);
    reads.push_back(done);
    if (done == 0) break;
    got.append(buf, static_cast<size_t>(done));
  }
  EXPECT_EQ(reads, (std::vector<int>{2048, 2048, 904, 0}));
  EXPECT_EQ(dos::Close(in), dos::kOk);
  EXPECT_EQ(got, std::string(5000, 'q'));

  ASSERT_EQ(dos::RecordOpen(in, "C:\\DATA.DAT", 3, dos::OpenMode::Read), dos::kOk);
  // Room for the full request, 2000 records of 3 bytes, although the file holds fewer. The 1666
  // records take 4998 bytes and the last 2 bytes are not counted.
  char records[6000];
  int done = -1;
  ASSERT_EQ(dos::BlockRead(in, records, 2000, done), dos::kOk);
  EXPECT_EQ(done, 1666);  // 5000 bytes hold 1666 whole records of 3
  EXPECT_EQ(dos::Close(in), dos::kOk);
}

TEST_F(RecordTest, RecordOperationsNeedAnOpenRecordFile) {
  dos::File closed;
  char rec[4];
  int done;
  int32_t size;
  EXPECT_EQ(dos::RecordRead(closed, rec), dos::kFileNotOpen);
  EXPECT_EQ(dos::RecordWrite(closed, rec), dos::kFileNotOpen);
  EXPECT_EQ(dos::BlockRead(closed, rec, 1, done), dos::kFileNotOpen);
  EXPECT_EQ(dos::RecordFileSize(closed, size), dos::kFileNotOpen);
  // A missing file and a missing directory are told apart when opening; creating needs the
  // directory too and does not make it.
  EXPECT_EQ(dos::RecordOpen(closed, "C:\\NONE.DAT", 1, dos::OpenMode::Read), dos::kFileNotFound);
  EXPECT_EQ(dos::RecordOpen(closed, "C:\\NODIR\\NONE.DAT", 1, dos::OpenMode::Read), dos::kPathNotFound);
  EXPECT_EQ(dos::RecordCreate(closed, "C:\\NODIR\\NEW.DAT", 1), dos::kPathNotFound);
}

// Telling whether a file opens for reading and writing answers as the
// open itself does, and leaves nothing open.
TEST_F(RecordTest, OpensForWritingAnswersAsTheOpenItselfDoes) {
  WriteFile(C("PLAIN.ZIP"), "p");
  WriteFile(C("ro.zip"), "r");
  chmod(C("ro.zip").c_str(), 0444);
  MakeDirs(C("SUB.DIR"));
  // A pipe and a symbolic link join the plain files, because the open and the question must also
  // agree on entries that are not regular files. The link's target is relative and so is found in
  // the link's own directory.
  ASSERT_EQ(mkfifo(C("PIPE.ZIP").c_str(), 0644), 0);
  ASSERT_EQ(symlink("PLAIN.ZIP", C("LINK.ZIP").c_str()), 0);
  for (const char* path : {"C:\\PLAIN.ZIP", "C:\\plain.zip", "C:\\RO.ZIP", "C:\\SUB.DIR", "C:\\PIPE.ZIP",
                           "C:\\LINK.ZIP", "C:\\GONE.ZIP", "C:\\NODIR\\PLAIN.ZIP"}) {
    SCOPED_TRACE(path);
    dos::File f;
    // No expected values are listed: the real open sets the answer for each path, and it is closed
    // again before OpensForWriting is asked.
    const bool opens = dos::RecordOpen(f, path, 1, dos::OpenMode::ReadWrite) == dos::kOk;
    if (opens) dos::Close(f);
    EXPECT_EQ(dos::OpensForWriting(path), opens);
  }
  // Two fixed answers, since the loop alone would also pass if both calls gave the same wrong
  // result for every path.
  EXPECT_TRUE(dos::OpensForWriting("C:\\PLAIN.ZIP"));
  EXPECT_FALSE(dos::OpensForWriting("C:\\RO.ZIP"));
}

}  // namespace
