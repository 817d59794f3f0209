// The directories the DOS services hold: read once, lookups by any case
// answer from what is held, and what another program or zub itself changes
// in a directory is in the answers at once, without reading it again.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/dos/dir_cache.h"
#include "platform/dos/dos_internal.h"
#include "platform/dos/fault_seams.h"
#include "platform/lists/lists.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using Names = std::vector<std::string>;

class HeldDirectoryTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    MakeArea();
    dos::SetFaults({});
  }
  void TearDown() override {
    dos::SetFaults({});
    DosTest::TearDown();
  }

  // C:\AREA\ as an upload leaves it: names in every letter case.
  void MakeArea() {
    std::filesystem::remove_all(C("AREA"));
    MakeDirs(C("AREA"));
    for (const char* name : {"alpha.zip", "Beta.Zip", "GAMMA.ZIP", "FILES.BBS", "long name.txt"})
      WriteFile(C("AREA/") + name, name);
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
};

TEST_F(HeldDirectoryTest, ADirectoryIsReadOnceForEveryLookupAndSearchInIt) {
  for (int round = 0; round < 50; ++round) {
    EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
    EXPECT_EQ(Found("beta.zip"), "Beta.Zip");
    EXPECT_EQ(Found("files.bbs"), "FILES.BBS");
    EXPECT_EQ(Found("nosuch.zip"), "");
    EXPECT_EQ(Searched(), (Names{"alpha.zip", "Beta.Zip", "FILES.BBS", "GAMMA.ZIP"}));
    dos::SearchRec rec;
    EXPECT_EQ(dos::FindFirst("C:\\AREA\\gamma.zip", 0, rec), dos::kOk);
    dos::FindClose(rec);
  }
  EXPECT_EQ(dos::DirectoryReads(), 1);
  // A first visit again reads it again.
  dos::ForgetDirectories();
  EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
  EXPECT_EQ(dos::DirectoryReads(), 2);
}

// Changes by plain system calls, between two lookups and so within one
// second, mostly within one tick of the clock: each is in the answers at
// once, from the kernel's notice of it, without the directory read again
// (a directory put in another's place is read: it is another directory).
TEST_F(HeldDirectoryTest, AnotherProgramsChangeIsInTheNextAnswer) {
  const std::string area = C("AREA");
  const auto at = [area](const char* name) { return area + "/" + name; };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::pair<const char*, const char*>> found;  // lookup, name found ("" none)
    int reads;
  };
  const Case cases[] = {
      {"a new file", [&] { WriteFile(at("delta.zip"), "d"); }, {{"DELTA.ZIP", "delta.zip"}}, 0},
      {"a file deleted", [&] { EXPECT_EQ(unlink(at("alpha.zip").c_str()), 0); }, {{"ALPHA.ZIP", ""}}, 0},
      {"a file renamed",
       [&] { EXPECT_EQ(rename(at("Beta.Zip").c_str(), at("epsilon.zip").c_str()), 0); },
       {{"BETA.ZIP", ""}, {"Epsilon.Zip", "epsilon.zip"}},
       0},
      {"a file renamed in letter case only",
       [&] { EXPECT_EQ(rename(at("GAMMA.ZIP").c_str(), at("gamma.zip").c_str()), 0); },
       {{"GAMMA.ZIP", "gamma.zip"}, {"Gamma.Zip", "gamma.zip"}},
       0},
      {"a case variant before the one found",
       [&] { WriteFile(at("ALPHA.zip"), "A"); },
       {{"Alpha.Zip", "ALPHA.zip"}, {"alpha.zip", "alpha.zip"}},
       0},
      {"the list replaced by a new file",
       [&] {
         WriteFile(at(".new"), "list");
         EXPECT_EQ(rename(at(".new").c_str(), at("FILES.BBS").c_str()), 0);
       },
       {{"files.bbs", "FILES.BBS"}},
       0},
      {"a hard link",
       [&] { EXPECT_EQ(link(at("alpha.zip").c_str(), at("ZETA.ZIP").c_str()), 0); },
       {{"zeta.zip", "ZETA.ZIP"}},
       0},
      {"the directory put aside and a new one made",
       [&] {
         EXPECT_EQ(rename(area.c_str(), C("OLD").c_str()), 0);
         MakeDirs(area);
         WriteFile(at("eta.zip"), "e");
       },
       {{"ALPHA.ZIP", ""}, {"ETA.ZIP", "eta.zip"}},
       1},
      // The drive's root is read, for a directory of another letter case.
      {"the directory removed", [&] { std::filesystem::remove_all(area); }, {{"ALPHA.ZIP", ""}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(C("OLD"));
    MakeArea();
    // Held, and asked before the change.
    for (const auto& [lookup, name] : c.found) Found(lookup);
    Searched();
    const int reads = dos::DirectoryReads();
    c.change();
    for (const auto& [lookup, name] : c.found) EXPECT_EQ(Found(lookup), name) << lookup;
    if (std::filesystem::exists(area)) {
      EXPECT_EQ(Searched(), OnDisk());
    }
    EXPECT_EQ(dos::DirectoryReads() - reads, c.reads);
  }
}

TEST_F(HeldDirectoryTest, AChildProcessLeavesTheParentsNoticesToIt) {
  EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
  const std::string area = C("AREA");
  const pid_t pid = fork();
  if (pid == 0) {
    // The child holds the directory as well, and changes it.
    const bool seen = Found("BETA.ZIP") == "Beta.Zip";
    WriteFile(area + "/iota.zip", "i");
    const bool seenNew = Found("IOTA.ZIP") == "iota.zip";
    unlink((area + "/alpha.zip").c_str());
    _exit(seen && seenNew && Found("ALPHA.ZIP").empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Found("IOTA.ZIP"), "iota.zip");
  EXPECT_EQ(Found("ALPHA.ZIP"), "");
  EXPECT_EQ(dos::DirectoryReads(), 1);
}

// zub's own renames, creates and deletes through the file services are in
// the answers at once, and neither directory is read again.
TEST_F(HeldDirectoryTest, OwnChangesKeepTheAnswersRight) {
  MakeDirs(C("OTHER"));
  WriteFile(C("AREA/Ctrlz.Txt"), "one\r\n\x1A");
  // Both held.
  EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
  char out[4096];
  ASSERT_EQ(dos::HostPath("C:\\OTHER\\X", true, out, sizeof out), dos::kOk);
  const auto other = [](const std::string& name) {
    char path[4096];
    return dos::HostPath("C:\\OTHER\\" + name, false, path, sizeof path) == dos::kOk
               ? std::filesystem::path(path).filename().string()
               : std::string();
  };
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
      {"a version kept beside",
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

TEST_F(HeldDirectoryTest, StaleTemporariesGoFromTheSameRead) {
  // A program that wrote a temporary and ended without removing it.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string stale = ".zub-" + std::to_string(gone) + "-1.tmp";
  const std::string own = ".zub-" + std::to_string(getpid()) + "-1.tmp";
  WriteFile(C("AREA/") + stale, "stale");
  WriteFile(C("AREA/") + own, "in use");
  // A temporary being written is locked by its writer.
  const int held = open((C("AREA/") + own).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
  dos::RemoveStaleTemporaries("C:\\AREA\\");
  EXPECT_FALSE(PathExists(C("AREA/") + stale));
  EXPECT_TRUE(PathExists(C("AREA/") + own));
  // One left since the read, by another program.
  const std::string later = ".zub-" + std::to_string(gone) + "-2.tmp";
  WriteFile(C("AREA/") + later, "stale too");
  dos::RemoveStaleTemporaries("C:\\AREA\\");
  EXPECT_FALSE(PathExists(C("AREA/") + later));
  EXPECT_TRUE(PathExists(C("AREA/") + own));
  EXPECT_EQ(dos::DirectoryReads(), 1);
  close(held);
}

TEST_F(HeldDirectoryTest, MoreDirectoriesThanAreHeldStayRight) {
  const int dirs = dos::internal::kHeldDirectories + 8;
  for (int i = 0; i < dirs; ++i) {
    MakeDirs(C("D" + std::to_string(i)));
    WriteFile(C("D" + std::to_string(i) + "/file.txt"), "x");
  }
  const auto found = [](int i, const char* name) {
    char out[4096];
    return dos::HostPath("C:\\D" + std::to_string(i) + "\\" + name, false, out, sizeof out) == dos::kOk;
  };
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < dirs; ++i) EXPECT_TRUE(found(i, "FILE.TXT")) << i;
  // Those let go of are read again: two passes, every directory read in each.
  EXPECT_EQ(dos::DirectoryReads(), 2 * dirs);
  // One let go of and one held, both changed since.
  unlink(C("D0/file.txt").c_str());
  unlink(C("D" + std::to_string(dirs - 1) + "/file.txt").c_str());
  EXPECT_FALSE(found(0, "FILE.TXT"));
  EXPECT_FALSE(found(dirs - 1, "FILE.TXT"));
}

TEST_F(HeldDirectoryTest, WithoutNoticesEachLookupReadsTheDirectory) {
  dos::SetFaults({.holdNoDirectories = true});
  EXPECT_EQ(Found("ALPHA.ZIP"), "alpha.zip");
  WriteFile(C("AREA/ALPHA.zip"), "A");
  EXPECT_EQ(Found("Alpha.Zip"), "ALPHA.zip");
  unlink(C("AREA/ALPHA.zip").c_str());
  EXPECT_EQ(Found("Alpha.Zip"), "alpha.zip");
  EXPECT_EQ(Searched(), OnDisk());
  EXPECT_EQ(dos::DirectoryReads(), 4);
}

}  // namespace

namespace {

// A big directory not held: a lookup of a name of few letters tries its
// letter-case forms instead of reading thousands of names, and gives the
// name on disk; once the names tried would cost more than a read, the
// directory is read and held. Where two forms are there, only the
// directory's names can tell which comes first, and it is read.
class CaseFormsTest : public DosTest {
 protected:
  static std::string Lower(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  }
  void SetUp() override {
    DosTest::SetUp();
    MakeBig('f');
    dos::internal::ForgetDirectories();
    dos::internal::ResetDirectoryReadCount();
  }
  // C:\BIG\ made with 4,000 empty files, "f0000.zip" on for stem 'f'.
  void MakeBig(char stem) {
    MakeDirs(C("BIG"));
    for (int n = 0; n < 4000; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%c%04d.zip", stem, n);
      const int fd = open(C(std::string("BIG/") + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      close(fd);
    }
  }
  static std::string Found(const std::string& name) {
    char out[4096];
    if (dos::HostPath("C:\\BIG\\" + name, false, out, sizeof out) != dos::kOk) return "";
    return std::filesystem::path(out).filename().string();
  }
};

TEST_F(CaseFormsTest, ABigDirectoryIsReadOnlyWhenTryingNamesWouldCostMore) {
  EXPECT_EQ(Found("F0007.ZIP"), "f0007.zip");
  EXPECT_EQ(Found("f0123.Zip"), "f0123.zip");
  EXPECT_EQ(Found("F9999.ZIP"), "");
  EXPECT_EQ(dos::internal::DirectoryReadCount(), 0);
  int lookups = 3;
  while (dos::internal::DirectoryReadCount() == 0 && lookups < 1000) {
    char name[32];
    std::snprintf(name, sizeof name, "F%04d.ZIP", lookups);
    EXPECT_EQ(Found(name), Lower(name));
    ++lookups;
  }
  EXPECT_EQ(dos::internal::DirectoryReadCount(), 1);
  EXPECT_GT(lookups, 4);  // several lookups were answered by trying names
  for (int k = 0; k < 20; ++k) EXPECT_EQ(Found("F0999.ZIP"), "f0999.zip");
  EXPECT_EQ(dos::internal::DirectoryReadCount(), 1);  // held from then on
}

// What the tries found of a name stands while no entry of that name in any
// case comes or goes: looking the same names up again costs no tries, so
// it never has the directory read.
TEST_F(CaseFormsTest, WhatTheTriesFoundOfANameStandsUntilAnEntryOfThatNameComesOrGoes) {
  for (int k = 0; k < 200; ++k) {
    EXPECT_EQ(Found("F0042.ZIP"), "f0042.zip");
    EXPECT_EQ(Found("F0043.ZIP"), "f0043.zip");
    EXPECT_EQ(Found("NEW.ZIP"), "");
  }
  WriteFile(C("BIG/New.Zip"), "new");
  EXPECT_EQ(Found("NEW.ZIP"), "New.Zip");
  // Made under the very name looked for, which nothing tries first while
  // the kept answer says no form of it is there.
  EXPECT_EQ(Found("ADD.ZIP"), "");
  EXPECT_EQ(Found("ADD.ZIP"), "");
  WriteFile(C("BIG/ADD.ZIP"), "add");
  EXPECT_EQ(Found("ADD.ZIP"), "ADD.ZIP");
  unlink(C("BIG/f0042.zip").c_str());
  EXPECT_EQ(Found("F0042.ZIP"), "");
  ASSERT_EQ(rename(C("BIG/f0043.zip").c_str(), C("BIG/F0043.ZIP").c_str()), 0);
  EXPECT_EQ(Found("f0043.zip"), "F0043.ZIP");
  // Made again, in other letters.
  WriteFile(C("BIG/F0042.zip"), "again");
  EXPECT_EQ(Found("f0042.zip"), "F0042.zip");
  EXPECT_EQ(dos::internal::DirectoryReadCount(), 0);
}

// Another big directory put in the place of the one tried is tried in
// itself, not the one that was there.
TEST_F(CaseFormsTest, ADirectoryPutInThePlaceOfTheOneTriedIsTriedInItself) {
  EXPECT_EQ(Found("F0042.ZIP"), "f0042.zip");
  EXPECT_EQ(Found("G0042.ZIP"), "");
  ASSERT_EQ(rename(C("BIG").c_str(), C("OLD").c_str()), 0);
  MakeBig('g');
  EXPECT_EQ(Found("F0042.ZIP"), "");
  EXPECT_EQ(Found("G0042.ZIP"), "g0042.zip");
  EXPECT_EQ(dos::internal::DirectoryReadCount(), 0);
}

// Forms are tried in byte order, capitals first, so the first one there is
// the first in byte order of the names, as a read of the directory gives.
// Where the form in small letters is the same file under another name (a
// file system that takes any case for any other, or a link), only the
// directory's names tell which is on disk, and it is read.
TEST_F(CaseFormsTest, TheFirstFormInByteOrderIsFoundAndOneFileUnderTwoFormsHasTheDirectoryRead) {
  WriteFile(C("BIG/dup.zip"), "small");
  WriteFile(C("BIG/DUP.ZIP"), "capitals");
  WriteFile(C("BIG/Mix.zip"), "mixed");
  ASSERT_EQ(link(C("BIG/Mix.zip").c_str(), C("BIG/mix.zip").c_str()), 0);
  dos::internal::ForgetDirectories();
  dos::internal::ResetDirectoryReadCount();
  EXPECT_EQ(Found("Dup.Zip"), "DUP.ZIP");
  EXPECT_EQ(Found("f0005.ZIP"), "f0005.zip");
  EXPECT_EQ(dos::internal::DirectoryReadCount(), 0);
  EXPECT_EQ(Found("MIX.ZIP"), "Mix.zip");
  EXPECT_EQ(dos::internal::DirectoryReadCount(), 1);
}

}  // namespace
