// Attributes, and what may be opened: read-only files, FIFOs, sockets, devices.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "tests/platform/dos/dos_fixture.h"

namespace {

class AttributeTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    WriteFile(C("PLAIN.TXT"), "plain");
    WriteFile(C("RO.TXT"), "read only");
    chmod(C("RO.TXT").c_str(), 0444);
    WriteFile(C("OWNERW.TXT"), "owner may write");
    chmod(C("OWNERW.TXT").c_str(), 0200);
    MakeDirs(C("SUBDIR"));
    ASSERT_EQ(mkfifo(C("PIPE").c_str(), 0666), 0);
    ASSERT_EQ(symlink("/dev/null", C("DEVICE").c_str()), 0);
    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = C("SOCKET");
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  void TearDown() override {
    close(socket_);
    DosTest::TearDown();
  }

  static uint8_t AttrOf(const std::string& name) {
    dos::SearchRec rec;
    const uint16_t status = dos::FindFirst("C:\\" + name, dos::kAnyFile, rec);
    dos::FindClose(rec);
    return status == dos::kOk ? rec.attr : 0xFF;
  }

  int socket_ = -1;
};

TEST_F(AttributeTest, EachKindOfEntryHasItsAttribute) {
  const std::pair<const char*, uint8_t> cases[] = {
      {"PLAIN.TXT", dos::kArchive},  {"RO.TXT", dos::kArchive | dos::kReadOnly},
      {"OWNERW.TXT", dos::kArchive}, {"SUBDIR", dos::kDirectory},
      {"PIPE", dos::kSysFile},       {"DEVICE", dos::kSysFile},
      {"SOCKET", dos::kSysFile},
  };
  for (const auto& [name, attr] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AttrOf(name), attr);
  }
}

TEST_F(AttributeTest, ReadOnlyFileIsReadButNeverWrittenEvenByRoot) {
  dos::File f;
  EXPECT_EQ(dos::RecordOpen(f, "C:\\RO.TXT", 1, dos::OpenMode::ReadWrite), dos::kAccessDenied);
  EXPECT_EQ(dos::TextOpenAppend(f, "C:\\RO.TXT"), dos::kAccessDenied);
  EXPECT_EQ(dos::TextCreate(f, "C:\\RO.TXT"), dos::kAccessDenied);
  EXPECT_EQ(dos::RecordCreate(f, "C:\\RO.TXT", 1), dos::kAccessDenied);
  EXPECT_EQ(dos::EraseFile("C:\\RO.TXT"), dos::kAccessDenied);
  EXPECT_EQ(ReadLines("C:\\RO.TXT"), std::vector<std::string>{"read only"});
  ASSERT_EQ(dos::RecordOpen(f, "C:\\ro.txt", 1, dos::OpenMode::Read), dos::kOk);
  char c;
  EXPECT_EQ(dos::RecordWrite(f, "x"), dos::kAccessDenied);
  EXPECT_EQ(dos::RecordRead(f, &c), dos::kOk);
  EXPECT_EQ(c, 'r');
  EXPECT_EQ(dos::Close(f), dos::kOk);
  EXPECT_EQ(ReadFile(C("RO.TXT")), "read only");
  EXPECT_EQ(Entries(C("")), (std::vector<std::string>{"DEVICE", "OWNERW.TXT", "PIPE", "PLAIN.TXT", "RO.TXT",
                                                      "SOCKET", "SUBDIR"}));
}

TEST_F(AttributeTest, OnlyRegularFilesAreOpenedAndNothingBlocks) {
  for (const char* name : {"C:\\PIPE", "C:\\DEVICE", "C:\\SOCKET", "C:\\SUBDIR"}) {
    SCOPED_TRACE(name);
    dos::File f;
    EXPECT_EQ(dos::TextOpenRead(f, name), dos::kAccessDenied);
    EXPECT_EQ(dos::TextOpenAppend(f, name), dos::kAccessDenied);
    EXPECT_EQ(dos::RecordOpen(f, name, 1, dos::OpenMode::Read), dos::kAccessDenied);
    EXPECT_EQ(dos::RecordOpen(f, name, 1, dos::OpenMode::ReadWrite), dos::kAccessDenied);
    EXPECT_EQ(dos::TextCreate(f, name), dos::kAccessDenied);
    EXPECT_EQ(dos::EraseFile(name), dos::kAccessDenied);
  }
  EXPECT_EQ(Entries(C("")), (std::vector<std::string>{"DEVICE", "OWNERW.TXT", "PIPE", "PLAIN.TXT", "RO.TXT",
                                                      "SOCKET", "SUBDIR"}));
}

}  // namespace
