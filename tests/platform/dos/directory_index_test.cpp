// The directory index of one operation: within it a directory is read once
// and zub's own changes keep its answers right; a change another program
// makes between two operations is in the next one's answers; a name in its
// exact case wins over the index; and nothing is kept once the operation
// ends (no directory's names, no inotify watch).
#include "platform/dos/directory_index.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "platform/dos/dos_internal.h"
#include "platform/lists/lists.h"
#include "tests/platform/dos/dos_fixture.h"
#include "tests/support/process.h"

namespace {

using Names = std::vector<std::string>;

class DirectoryIndexTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    MakeArea();
    dos::SetFaults({});
  }

  // C:\AREA\ as an upload leaves it: names in every letter case.
  void MakeArea() {
    std::filesystem::remove_all(C("AREA"));
    MakeDirs(C("AREA"));
    for (const char* name : {"alpha.zip", "Beta.Zip", "GAMMA.ZIP", "FILES.BBS", "long name.txt"})
      WriteFile(C("AREA/") + name, name);
  }

  // Runs a shell command in C:\AREA\'s directory: another program's change.
  void Shell(const std::string& command) const {
    RunCommand("cd " + ShellQuote(C("AREA")) + " && " + command);
  }

  // The name on disk a lookup of `name` in C:\AREA\ opens; "" when none.
  static std::string Found(const std::string& name) {
    char out[4096];
    if (dos::HostPath("C:\\AREA\\" + name, false, out, sizeof out) != dos::kOk) return "";
    return std::filesystem::path(out).filename().string();
  }

  // What the search of C:\AREA\*.* gives, as the names stand on disk.
  static Names Searched() {
    Names names;
    dos::SearchRec rec;
    for (uint16_t s = dos::FindFirst("C:\\AREA\\*.*", dos::kAnyFile, rec); s == dos::kOk;
         s = dos::FindNext(rec))
      names.emplace_back(rec.diskName);
    return names;
  }

  // The same from the disk itself: its DOS names, in order of the names
  // upper-cased, each name once as the first of its case variants.
  Names OnDisk() const {
    Names dos;
    for (const std::string& n : Entries(C("AREA")))
      if (dos::internal::IsDosName(n)) dos.push_back(n);
    const auto upper = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return s;
    };
    std::stable_sort(dos.begin(), dos.end(), [&](const std::string& a, const std::string& b) {
      return upper(a) != upper(b) ? upper(a) < upper(b) : a < b;
    });
    dos.erase(std::unique(dos.begin(), dos.end(),
                          [&](const std::string& a, const std::string& b) { return upper(a) == upper(b); }),
              dos.end());
    return dos;
  }

  // The inotify instances this process has open.
  static int InotifyInstances() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const auto target = std::filesystem::read_symlink(e.path(), ec);
      if (!ec && target.string() == "anon_inode:inotify") ++n;
    }
    return n;
  }
};

TEST_F(DirectoryIndexTest, AnOperationReadsEachDirectoryOnceAndNothingOutsideOneIsKept) {
  const auto lookups = [] {
    EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
    EXPECT_EQ(Found("beta.zip"), "Beta.Zip");
    EXPECT_EQ(Found("nosuch.zip"), "");
    EXPECT_EQ(Searched(), (Names{"alpha.zip", "Beta.Zip", "FILES.BBS", "GAMMA.ZIP"}));
  };
  const int inotify = InotifyInstances();
  {
    const dos::DirectoryIndex index;
    for (int round = 0; round < 5; ++round) lookups();
    // One made while another lives shares its names, and ending it ends
    // nothing.
    { const dos::DirectoryIndex inner; }
    lookups();
    EXPECT_EQ(dos::DirectoryReads(), 1);
    EXPECT_EQ(InotifyInstances(), inotify);
  }
  // Outside an operation each lookup that needs the names reads them; a name
  // in its exact case needs none.
  dos::SetFaults({});
  lookups();
  EXPECT_EQ(dos::DirectoryReads(), 4);
  EXPECT_EQ(Found("GAMMA.ZIP"), "GAMMA.ZIP");
  EXPECT_EQ(dos::DirectoryReads(), 4);
  // Nor does a name that stands in capitals: of all its letter cases the
  // first in byte order, so the answer also when others are there.
  EXPECT_EQ(Found("files.bbs"), "FILES.BBS");
  WriteFile(C("AREA") + "/Files.Bbs", "another case");
  EXPECT_EQ(Found("files.bbs"), "FILES.BBS");
  EXPECT_EQ(Found("Gamma.zip"), "GAMMA.ZIP");
  EXPECT_EQ(dos::DirectoryReads(), 4);
  EXPECT_EQ(InotifyInstances(), inotify);
}

// Another program's change between two operations, each made by a shell:
// the next operation's answers have it.
TEST_F(DirectoryIndexTest, AnotherProgramsChangeBetweenOperationsIsInTheNextOne) {
  struct Case {
    const char* what;
    const char* command;
    std::vector<std::pair<const char*, const char*>> found;  // lookup, name found ("" none)
  };
  const Case cases[] = {
      {"a new file", "echo d > delta.zip", {{"DELTA.ZIP", "delta.zip"}}},
      {"a file deleted", "rm alpha.zip", {{"ALPHA.ZIP", ""}}},
      {"a file renamed", "mv Beta.Zip epsilon.zip", {{"BETA.ZIP", ""}, {"Epsilon.Zip", "epsilon.zip"}}},
      {"a file renamed in letter case only",
       "mv GAMMA.ZIP gamma.zip",
       {{"GAMMA.ZIP", "gamma.zip"}, {"Gamma.Zip", "gamma.zip"}}},
      {"a case variant before the one found",
       "echo A > ALPHA.zip",
       {{"Alpha.Zip", "ALPHA.zip"}, {"alpha.zip", "alpha.zip"}}},
      {"the directory put aside and a new one made",
       "cd .. && mv AREA OLD && mkdir AREA && echo e > AREA/eta.zip",
       {{"ALPHA.ZIP", ""}, {"ETA.ZIP", "eta.zip"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(C("OLD"));
    MakeArea();
    {
      // Asked before the change, by an operation.
      const dos::DirectoryIndex index;
      for (const auto& [lookup, name] : c.found) Found(lookup);
      Searched();
    }
    Shell(c.command);
    const dos::DirectoryIndex next;
    for (const auto& [lookup, name] : c.found) EXPECT_EQ(Found(lookup), name) << lookup;
    EXPECT_EQ(Searched(), OnDisk());
  }
}

// Outside an operation a lookup reads the directory as it stands now.
TEST_F(DirectoryIndexTest, OutsideAnOperationAChangeIsSeenAtOnce) {
  {
    const dos::DirectoryIndex index;
    EXPECT_EQ(Found("Alpha.Zip"), "alpha.zip");
  }
  Shell("mv alpha.zip ALPHA.zip");
  EXPECT_EQ(Found("Alpha.Zip"), "ALPHA.zip");
  Shell("echo x > Alpha.ZIP");
  EXPECT_EQ(Found("alpha.zip"), "ALPHA.zip");
  Shell("rm ALPHA.zip Alpha.ZIP");
  EXPECT_EQ(Found("alpha.zip"), "");
  EXPECT_EQ(Searched(), OnDisk());
}

// The exact case comes first, from the disk itself, also when the index
// read the directory before another program changed it; a name in another
// case is the first in byte order of its case variants.
TEST_F(DirectoryIndexTest, TheExactCaseWinsAndAnotherCaseIsFound) {
  WriteFile(C("AREA/ALPHA.ZIP"), "capitals");
  WriteFile(C("AREA/Alpha.zip"), "mixed");
  for (const bool inOperation : {false, true}) {
    SCOPED_TRACE(inOperation ? "in an operation" : "outside one");
    std::unique_ptr<dos::DirectoryIndex> index;
    if (inOperation) index = std::make_unique<dos::DirectoryIndex>();
    EXPECT_EQ(Found("alpha.zip"), "alpha.zip");
    EXPECT_EQ(Found("Alpha.zip"), "Alpha.zip");
    EXPECT_EQ(Found("ALPHA.ZIP"), "ALPHA.ZIP");
    EXPECT_EQ(Found("aLPHA.zIP"), "ALPHA.ZIP");
    EXPECT_EQ(Found("beta.zip"), "Beta.Zip");
    EXPECT_EQ(Found("FILES.bbs"), "FILES.BBS");
  }
  dos::SetFaults({});
  const dos::DirectoryIndex index;
  EXPECT_EQ(Found("aLPHA.zIP"), "ALPHA.ZIP");
  // Made by another program after the read, in the exact case asked for.
  Shell("echo n > NEW.ZIP && echo b > beta.zip");
  EXPECT_EQ(Found("NEW.ZIP"), "NEW.ZIP");
  EXPECT_EQ(Found("beta.zip"), "beta.zip");
  // Gone since the read: the name asked for is not taken from the index.
  Shell("rm ALPHA.ZIP");
  EXPECT_EQ(Found("ALPHA.ZIP"), "Alpha.zip");
  EXPECT_EQ(dos::DirectoryReads(), 1);
}

// zub's own renames, creates and deletes through the file services are in
// the operation's answers at once, and neither directory is read again.
TEST_F(DirectoryIndexTest, OwnChangesInAnOperationKeepItsAnswersRight) {
  MakeDirs(C("OTHER"));
  WriteFile(C("AREA/Ctrlz.Txt"), "one\r\n\x1A");
  const dos::DirectoryIndex index;
  EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
  const auto other = [](const std::string& name) {
    char path[4096];
    return dos::HostPath("C:\\OTHER\\" + name, false, path, sizeof path) == dos::kOk
               ? std::filesystem::path(path).filename().string()
               : std::string();
  };
  EXPECT_EQ(other("X"), "");
  const auto create = [](const std::string& path, const std::string& line) {
    dos::File f;
    return dos::TextCreate(f, path) == dos::kOk && dos::TextWriteLine(f, line) == dos::kOk &&
           dos::Close(f) == dos::kOk;
  };
  std::string kept;
  struct Step {
    const char* what;
    std::function<bool()> act;
    std::vector<std::pair<const char*, const char*>> found;
  };
  const Step steps[] = {
      {"a rename",
       [] { return dos::RenameFile("C:\\AREA\\ALPHA.ZIP", "C:\\AREA\\Omega.Zip") == dos::kOk; },
       {{"ALPHA.ZIP", ""}, {"OMEGA.ZIP", "Omega.Zip"}}},
      {"a rename in letter case only",
       [] { return dos::RenameFile("C:\\AREA\\omega.zip", "C:\\AREA\\OMEGA.ZIP") == dos::kOk; },
       {{"omega.zip", "OMEGA.ZIP"}, {"Omega.Zip", "OMEGA.ZIP"}}},
      {"a rename refused over another file",
       [] { return dos::RenameFile("C:\\AREA\\OMEGA.ZIP", "C:\\AREA\\beta.zip") == dos::kAccessDenied; },
       {{"OMEGA.ZIP", "OMEGA.ZIP"}, {"BETA.ZIP", "Beta.Zip"}}},
      {"a new file", [&] { return create("C:\\AREA\\New.Txt", "new"); }, {{"NEW.TXT", "New.Txt"}}},
      {"a file written anew", [&] { return create("C:\\AREA\\new.txt", "again"); }, {{"NEW.TXT", "New.Txt"}}},
      {"lines appended before a Ctrl-Z",
       [] {
         dos::File f;
         return dos::TextOpenAppend(f, "C:\\AREA\\CTRLZ.TXT") == dos::kOk &&
                dos::TextWriteLine(f, "two") == dos::kOk && dos::Close(f) == dos::kOk;
       },
       {{"ctrlz.txt", "Ctrlz.Txt"}}},
      {"a file erased", [] { return dos::EraseFile("C:\\AREA\\BETA.ZIP") == dos::kOk; }, {{"BETA.ZIP", ""}}},
      {"files erased together",
       [] {
         return dos::EraseFiles({"C:\\AREA\\NEW.TXT", "C:\\AREA\\none.txt"}) ==
                std::vector<uint16_t>{dos::kOk, dos::kFileNotFound};
       },
       {{"NEW.TXT", ""}, {"ctrlz.txt", "Ctrlz.Txt"}}},
      {"a move out",
       [] { return dos::MoveFile("C:\\AREA\\gamma.zip", "C:\\OTHER\\Gamma.Zip") == dos::kOk; },
       {{"GAMMA.ZIP", ""}}},
      {"a copy in",
       [] { return dos::CopyFileWhole("C:\\OTHER\\GAMMA.ZIP", "C:\\AREA\\gamma.zip") == dos::kOk; },
       {{"GAMMA.ZIP", "gamma.zip"}}},
      {"a move refused onto a name of another case",
       [] { return dos::MoveFile("C:\\OTHER\\GAMMA.ZIP", "C:\\AREA\\GAMMA.ZIP") == dos::kFileExists; },
       {{"GAMMA.ZIP", "gamma.zip"}}},
      {"a backup copy of the list",
       [&] { return lists::WriteBackupCopy("C:\\AREA\\FILES.BBS", "old list", kept) == dos::kOk; },
       {{"FILES.BBS", "FILES.BBS"}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(s.act());
    for (const auto& [lookup, name] : s.found) EXPECT_EQ(Found(lookup), name) << lookup;
    EXPECT_EQ(Searched(), OnDisk());
  }
  EXPECT_EQ(other("gamma.zip"), "Gamma.Zip");
  EXPECT_EQ(kept, "FILES.BBS~1");
  EXPECT_TRUE(PathExists(C("AREA/FILES.BBS~1")));
  // C:\AREA\ and C:\OTHER\, each read once.
  EXPECT_EQ(dos::DirectoryReads(), 2);
}

TEST_F(DirectoryIndexTest, StaleTemporariesGoAndThoseBeingWrittenStay) {
  // A program that wrote a temporary and ended without removing it.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string stale = ".zub-" + std::to_string(gone) + "-1.tmp";
  const std::string own = ".zub-" + std::to_string(getpid()) + "-1.tmp";
  WriteFile(C("AREA/") + stale, "stale");
  WriteFile(C("AREA/") + own, "in use");
  // A temporary being written is locked by its writer.
  const int locked = open((C("AREA/") + own).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(locked, 0);
  ASSERT_EQ(flock(locked, LOCK_EX), 0);
  {
    const dos::DirectoryIndex index;
    EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
    dos::RemoveStaleTemporaries("C:\\AREA\\");
    EXPECT_FALSE(PathExists(C("AREA/") + stale));
    EXPECT_TRUE(PathExists(C("AREA/") + own));
    EXPECT_EQ(dos::DirectoryReads(), 1);
  }
  // One left by another program after that operation.
  const std::string later = ".zub-" + std::to_string(gone) + "-2.tmp";
  WriteFile(C("AREA/") + later, "stale too");
  dos::RemoveStaleTemporaries("C:\\AREA\\");
  EXPECT_FALSE(PathExists(C("AREA/") + later));
  EXPECT_TRUE(PathExists(C("AREA/") + own));
  close(locked);
}

}  // namespace
