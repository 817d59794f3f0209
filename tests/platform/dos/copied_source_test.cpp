// The last step of a move across file systems: the source is deleted only
// when its name still holds the very file copied, the name moved aside
// first so that no other file can take it in the meantime.
#include <sys/stat.h>

#include <filesystem>

#include "tests/platform/lists/list_fixture.h"

namespace {

using list_test::TempsIn;
using Lines = std::vector<std::string>;

constexpr const char* kSource = "C:\\A\\TOOL.ZIP";
constexpr const char* kTarget = "C:\\B\\TOOL.ZIP";

class CopiedSourceTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    Fresh();
  }
  // A, with the source, and an empty B.
  void Fresh() {
    std::filesystem::remove_all(C("A"));
    std::filesystem::remove_all(C("B"));
    MakeDirs(C("A"));
    MakeDirs(C("B"));
    WriteFile(C("A/TOOL.ZIP"), "tool bytes");
  }
  dos::FileId Copy() {
    dos::FileId copied;
    EXPECT_EQ(dos::CopyFileWhole(kSource, kTarget, copied), dos::kOk);
    return copied;
  }
  // A new upload renamed into the source's name, as an upload processor
  // puts its file in place.
  static void Upload(const std::string& path, const std::string& bytes) {
    WriteFile(path + ".up", bytes);
    rename((path + ".up").c_str(), path.c_str());
  }
};

TEST_F(CopiedSourceTest, TheFileCopiedIsDeletedAndNothingStaysAside) {
  const dos::FileId copied = Copy();
  EXPECT_EQ(dos::DeleteCopiedSource(kSource, copied), dos::kOk);
  EXPECT_EQ(Entries(C("A")), Lines{});
  EXPECT_EQ(ReadFile(C("B/TOOL.ZIP")), "tool bytes");
}

// Whatever else holds the name when the source is to go stays there.
TEST_F(CopiedSourceTest, AnotherFileUnderTheNameIsNeverDeleted) {
  struct Case {
    const char* what;
    void (*change)(const std::string& source);
    uint16_t status;
    const char* left;  // the bytes under the name after, or null: nothing
  };
  const Case cases[] = {
      {"a new upload renamed in", [](const std::string& s) { Upload(s, "new upload"); }, dos::kSourceReplaced,
       "new upload"},
      {"written to since the copy", [](const std::string& s) { WriteFile(s, "tool bytes, more"); },
       dos::kSourceReplaced, "tool bytes, more"},
      {"a link to the copy",
       [](const std::string& s) {
         unlink(s.c_str());
         EXPECT_EQ(symlink("../B/TOOL.ZIP", s.c_str()), 0);
       },
       dos::kSourceReplaced, "tool bytes"},
      {"gone", [](const std::string& s) { unlink(s.c_str()); }, dos::kFileNotFound, nullptr},
      {"made read-only", [](const std::string& s) { chmod(s.c_str(), 0444); }, dos::kAccessDenied,
       "tool bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const dos::FileId copied = Copy();
    c.change(C("A/TOOL.ZIP"));
    EXPECT_EQ(dos::DeleteCopiedSource(kSource, copied), c.status);
    if (c.left == nullptr)
      EXPECT_FALSE(PathExists(C("A/TOOL.ZIP")));
    else
      EXPECT_EQ(ReadFile(C("A/TOOL.ZIP")), c.left);
    EXPECT_EQ(TempsIn(C("A")), Lines{});
  }
}

// A file renamed into the name in the instant between the look and the
// move aside is what goes aside: it is put back, and the copied source's
// fate is the other program's doing.
TEST_F(CopiedSourceTest, AFileThatTookTheNameAtTheLastInstantIsPutBack) {
  const dos::FileId copied = Copy();
  static std::string source;
  source = C("A/TOOL.ZIP");
  dos::SetFaults({.beforeChange = [](int n) {
    if (n == 1) Upload(source, "new upload");
  }});
  EXPECT_EQ(dos::DeleteCopiedSource(kSource, copied), dos::kSourceReplaced);
  EXPECT_EQ(ReadFile(C("A/TOOL.ZIP")), "new upload");
  EXPECT_EQ(Entries(C("A")), Lines{"TOOL.ZIP"});
  // And when yet another took the name while it was aside, it goes beside.
  dos::SetFaults({});
  WriteFile(C("A/TOOL.ZIP"), "tool bytes");
  std::filesystem::remove(C("B/TOOL.ZIP"));
  const dos::FileId again = Copy();
  dos::SetFaults({.beforeChange = [](int n) {
    if (n == 1) Upload(source, "first upload");
    if (n == 2) WriteFile(source, "second upload");
  }});
  EXPECT_EQ(dos::DeleteCopiedSource(kSource, again), dos::kSourceReplaced);
  EXPECT_EQ(ReadFile(C("A/TOOL.ZIP")), "second upload");
  EXPECT_EQ(ReadFile(C("A/TOOL.ZIP~1")), "first upload");
  EXPECT_EQ(TempsIn(C("A")), Lines{});
}

// Killed at any change of the delete: the source is there whole, or gone
// once the next clean-up has looked at what was aside; a file that had
// taken the name is back under it.
TEST_F(CopiedSourceTest, AKillAtAnyChangeLosesNoOtherFile) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "a new upload took the name" : "the copied source");
    int change = 1;
    for (; change < 20; ++change) {
      Fresh();
      const dos::FileId copied = Copy();
      static std::string source;
      source = C("A/TOOL.ZIP");
      const pid_t pid = fork();
      if (pid == 0) {
        const auto upload = +[](int n) {
          if (n == 1) Upload(source, "new upload");
        };
        dos::SetFaults({.exitAtChange = change, .beforeChange = replaced ? upload : nullptr});
        _exit(dos::DeleteCopiedSource(kSource, copied));
      }
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      dos::RemoveStaleTemporaries("C:\\A");
      EXPECT_EQ(TempsIn(C("A")), Lines{}) << "killed at change " << change;
      const std::string left = PathExists(C("A/TOOL.ZIP")) ? ReadFile(C("A/TOOL.ZIP")) : "";
      if (replaced)
        EXPECT_EQ(left, "new upload") << "killed at change " << change;
      else
        EXPECT_TRUE(left == "tool bytes" || left.empty()) << "killed at change " << change;
      if (WEXITSTATUS(status) != dos::kCrashExitCode) break;
    }
    EXPECT_LT(change, 20);
  }
}

// The copy is of one version of the source: one written to while it is
// copied is copied again, one that never stays still is not copied.
TEST_F(CopiedSourceTest, ASourceWrittenWhileItIsCopiedIsCopiedAgain) {
  static std::string source;
  source = C("A/TOOL.ZIP");
  static int writes = 0;
  writes = 0;
  // The changes of a copy: the temporary, the copy's blocks, its date, its
  // sync, its rename. The source is written to during the first copy.
  dos::SetFaults({.beforeChange = [](int n) {
    if (n == 2 && writes++ == 0) WriteFile(source, "tool bytes, version 2");
  }});
  dos::FileId copied;
  ASSERT_EQ(dos::CopyFileWhole(kSource, kTarget, copied), dos::kOk);
  EXPECT_EQ(ReadFile(C("B/TOOL.ZIP")), "tool bytes, version 2");
  dos::SetFaults({});
  EXPECT_EQ(dos::DeleteCopiedSource(kSource, copied), dos::kOk);
  // Written to all the time.
  WriteFile(C("A/TOOL.ZIP"), "tool bytes");
  std::filesystem::remove(C("B/TOOL.ZIP"));
  static int version = 0;
  dos::SetFaults({.beforeChange = [](int) { WriteFile(source, "version " + std::to_string(++version)); }});
  EXPECT_EQ(dos::CopyFileWhole(kSource, kTarget, copied), dos::kSourceChanged);
  dos::SetFaults({});
  EXPECT_EQ(Entries(C("B")), Lines{});
}

}  // namespace
