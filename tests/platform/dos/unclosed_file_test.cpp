// Ending the program with files created and not closed: the run-time I/O
// error report discards them.
#include "platform/exit/program_exit.h"
#include "tests/platform/dos/dos_fixture.h"
#include "tests/support/program_end.h"

namespace {

class UnclosedFileTest : public DosTest {};

TEST_F(UnclosedFileTest, ReportDiscardsFilesCreatedAndNotClosed) {
  WriteFile(C("FILES.BBS"), "old\r\n");
  dos::File f;
  ASSERT_EQ(dos::TextCreate(f, "C:\\FILES.BBS"), dos::kOk);
  ASSERT_EQ(dos::TextWriteLine(f, "half"), dos::kOk);
  EXPECT_EQ(StderrAndExitCode([] { CheckIo(dos::kDiskWriteError); }).second, 101);
  EXPECT_EQ(Entries(C("")), std::vector<std::string>{"FILES.BBS"});
  EXPECT_EQ(dos::Close(f), dos::kFileNotOpen);
  EXPECT_EQ(ReadFile(C("FILES.BBS")), "old\r\n");
}

}  // namespace
