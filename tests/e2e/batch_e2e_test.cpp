// zub --check and zub --add as a cron job runs them: the real binary without
// a terminal on boards made in temporary directories; exit codes, the
// output lines, and every byte of the board.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/bbs_tree.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/archive_maker.h"
#include "tests/support/gif_maker.h"
#include "tests/support/held_writer.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

struct BatchResult {
  int code = -1;
  std::string out;
  std::string err;
};

// Every file and directory under root: its bytes, its mode and its time.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    struct stat st {};
    lstat(e.path().c_str(), &st);
    std::string about = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec);
    if (e.is_regular_file()) about += " " + ReadFile(e.path().string());
    all[std::filesystem::relative(e.path(), root).string()] = about;
  }
  return all;
}

// Three areas: Utilities with its list among its files, Amiga Uploads with
// its list apart, and Empty, which has no list.
class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDirs(tree / "c/BBS");
    MakeDirs(tree / "c/FILES/UTIL");
    MakeDirs(tree / "c/FILES/AMIGA");
    MakeDirs(tree / "c/LISTS/AMIGA");
    MakeDirs(tree / "c/FILES/EMPTY");
    WriteFile(tree / "c/BBS/FILES.RA",
              FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL\\", ""),
                       AreaRecord("Amiga Uploads", "C:\\FILES\\AMIGA\\", "C:\\LISTS\\AMIGA\\"),
                       AreaRecord("Empty", "C:\\FILES\\EMPTY\\", "")}));
  }

  // Runs zub with these parameters after RA=C:\BBS, without a terminal and
  // without TERM, from the board's root; without ZUB_DRIVE_C when not
  // `mapped`.
  BatchResult Zub(const std::vector<std::string>& args, const std::string& term = "", bool mapped = true) {
    std::string command = "cd " + ShellQuote(tree / "c") + " && env -u TERM -u ZUB_DRIVE_C" +
                          (mapped ? " ZUB_DRIVE_C=" + ShellQuote(tree / "c") : "") +
                          (term.empty() ? "" : " TERM=" + term) + " " + ShellQuote(BuildDir() + "/zub") +
                          " 'RA=C:\\BBS'";
    for (const auto& a : args) command += " " + ShellQuote(a);
    command += " </dev/null >" + ShellQuote(io / "out") + " 2>" + ShellQuote(io / "err") + "; echo $?";
    BatchResult r;
    r.code = std::stoi(RunCommand(command));
    r.out = ReadFile(io / "out");
    r.err = ReadFile(io / "err");
    return r;
  }
  std::map<std::string, std::string> Board() { return Snapshot(tree / "c"); }

  TempDir tree;
  TempDir io;  // the output, apart from the board
};

TEST_F(Batch, CheckPrintsEachDifferenceAndTouchesNothing) {
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", ListLine("FOO.ZIP", "Here") + ListLine("GONE.ZIP", "Not here") +
                                                 "              its second line\r\n" +
                                                 ListLine("-", "comment") + "\x1a");
  WriteFile(tree / "c/FILES/UTIL/FOO.ZIP", "foo");
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
  WriteFile(tree / "c/FILES/UTIL/README.TXT", "readme");
  WriteFile(tree / "c/FILES/EMPTY/LONELY.TXT", "no list names it");
  WriteFile(tree / "c/LISTS/AMIGA/FILES.BBS", CorpusList("files_bbs-aminet_cd_10-1996.bbs"));
  WriteFile(tree / "c/FILES/AMIGA/8n1.lha", "8n1");
  const auto before = Board();

  for (const std::string term : {"", "dumb"}) {
    SCOPED_TRACE("TERM=" + term);
    const BatchResult r = Zub({"--check", "Utilities", "empty"}, term);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out,
              "Utilities\tmissing\tGONE.ZIP\n"
              "Utilities\tunlisted\tNEW.ZIP\n"
              "Utilities\tunlisted\tREADME.TXT\n"
              "Empty\tunlisted\tLONELY.TXT\n");
    EXPECT_EQ(r.err, "");
    // Not even an empty list for Empty.
    EXPECT_EQ(Board(), before);
  }

  // The Amiga list names its files in lower case, 8n1.lha among them; the
  // others are named as the list writes them.
  const BatchResult amiga = Zub({"--check", "C:\\FILES\\AMIGA"});
  EXPECT_EQ(amiga.code, 1);
  EXPECT_EQ(amiga.out.find("8n1.lha"), std::string::npos) << amiga.out;
  EXPECT_EQ(amiga.out.rfind("Amiga Uploads\tmissing\tahp4.lha\n", 0), 0u) << amiga.out;
  EXPECT_EQ(amiga.out.find("unlisted"), std::string::npos) << amiga.out;
}

TEST_F(Batch, ListsInStepGiveNothingAndExitZero) {
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", ListLine("FOO.ZIP", "Here"));
  WriteFile(tree / "c/FILES/UTIL/FOO.ZIP", "foo");
  WriteFile(tree / "c/LISTS/AMIGA/files.bbs", "");
  for (const std::string& area :
       std::vector<std::string>{"utilities", "AMIGA UPLOADS", tree / "c/FILES/UTIL", "c:/files/empty/"}) {
    SCOPED_TRACE(area);
    const BatchResult r = Zub({"--check", area});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
  const BatchResult all = Zub({"--check"});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(all.out, "");
}

TEST_F(Batch, AddListsEachNewFileWithItsOwnDescriptionInTheListsOwnForm) {
  // A Ctrl-Z-tailed list with CR LF line ends, and one with line feeds alone.
  const std::string nightOwl = CorpusList("files_bbs-night_owl_7-1992.bbs");
  const std::string aminet = CorpusList("files_bbs-aminet_cd_10-1996.bbs");
  ASSERT_EQ(nightOwl.back(), '\x1a');
  ASSERT_EQ(aminet.find('\r'), std::string::npos);
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", nightOwl);
  WriteFile(tree / "c/LISTS/AMIGA/FILES.BBS", aminet);
  WriteFile(tree / "c/FILES/UTIL/ZAPPER21.ZIP",
            MakeArchive(ArchiveKind::Zip,
                        {{"ZAPPER.EXE", "MZ"},
                         {"FILE_ID.DIZ", "Zapper 2.1 - zaps files fast\r\nfor DOS and OS/2\r\n"}}));
  WriteFile(tree / "c/FILES/UTIL/SUNSET.GIF", Gif("GIF89a", 640, 480, 0x07));
  WriteFile(tree / "c/FILES/UTIL/NOTES.TXT", "notes");
  WriteFile(tree / "c/FILES/AMIGA/upload.lha",
            MakeArchive(ArchiveKind::Lha, {{"file_id.diz", "An Amiga tool\n"}}));
  const std::string expected =
      "Utilities\tadded\tNOTES.TXT\t\n"
      "Utilities\tadded\tSUNSET.GIF\t640x480x256\n"
      "Utilities\tadded\tZAPPER21.ZIP\tZapper 2.1 - zaps files fast\n"
      "Amiga Uploads\tadded\tupload.lha\tAn Amiga tool\n";

  const auto before = Board();
  const BatchResult dry = Zub({"--add", "--dry-run"});
  EXPECT_EQ(dry.code, 0) << dry.err;
  EXPECT_EQ(dry.out, expected);
  EXPECT_EQ(dry.err, "");
  EXPECT_EQ(Board(), before);

  const BatchResult add = Zub({"--add"});
  EXPECT_EQ(add.code, 0) << add.err;
  EXPECT_EQ(add.out, expected);
  EXPECT_EQ(add.err, "");
  // The new lines go before the Ctrl-Z, as the list's lines end.
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/FILES.BBS"),
            nightOwl.substr(0, nightOwl.size() - 1) + ListLine("NOTES.TXT", "") +
                ListLine("SUNSET.GIF", "640x480x256") +
                ListLine("ZAPPER21.ZIP", "Zapper 2.1 - zaps files fast") +
                "              for DOS and OS/2\r\n\x1a");
  EXPECT_EQ(ReadFile(tree / "c/LISTS/AMIGA/FILES.BBS"), aminet + "upload.lha    An Amiga tool\n");
  EXPECT_FALSE(PathExists(tree / "c/FILES/EMPTY/files.bbs"));

  // Once listed, a file is not added again; the lists are left alone.
  const auto after = Board();
  const BatchResult again = Zub({"--add"});
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(Board(), after);
  EXPECT_EQ(Zub({"--check"}).out.find("unlisted"), std::string::npos);
}

TEST_F(Batch, AddMakesTheListOfAnAreaThatHasNone) {
  WriteFile(tree / "c/FILES/EMPTY/FIRST.ZIP",
            MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "The first file of the area"}}));
  const BatchResult r = Zub({"--add", "Empty"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Empty\tadded\tFIRST.ZIP\tThe first file of the area\n");
  // Named as the area names its files, none of the board's lists being there.
  EXPECT_EQ(Board().count("FILES/EMPTY/FILES.BBS"), 1u);
  EXPECT_EQ(ReadFile(tree / "c/FILES/EMPTY/FILES.BBS"), ListLine("FIRST.ZIP", "The first file of the area"));
}

// A cron job run as root makes a list the board's own user can still
// write: its directory's owner and group, the bits of the board's other
// lists (else 0664 where the group may write), their name.
TEST_F(Batch, AListMadeAsRootTakesItsDirectorysOwnerAndTheBoardsForm) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  const std::string dir = tree / "c/FILES/EMPTY";
  ASSERT_EQ(chown(dir.c_str(), 4321, 4322), 0);
  chmod(dir.c_str(), 0775);
  WriteFile(dir + "/first.zip", "first");
  struct stat st {};
  ASSERT_EQ(Zub({"--add", "Empty"}).code, 0);
  ASSERT_EQ(stat((dir + "/files.bbs").c_str(), &st), 0) << "the area's names are in small letters";
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);

  // Another area's list gives the name and the bits.
  std::filesystem::remove(dir + "/files.bbs");
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", ListLine("OLD.ZIP", "Old"));
  chmod((tree / "c/FILES/UTIL/FILES.BBS").c_str(), 0660);
  WriteFile(tree / "c/FILES/UTIL/OLD.ZIP", "old");
  ASSERT_EQ(Zub({"--add", "Empty"}).code, 0);
  ASSERT_EQ(stat((dir + "/FILES.BBS").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// A list whose last line a writer ended with a CR alone: the line added
// comes after a whole CR LF, so that a reader splitting on CR LF sees two.
TEST_F(Batch, AddCompletesALastLineEndedByACrAlone) {
  const std::string old = ListLine("OLD.ZIP", "Old one");
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", old + "LAST.ZIP      Ended by CR\r");
  WriteFile(tree / "c/FILES/UTIL/OLD.ZIP", "old");
  WriteFile(tree / "c/FILES/UTIL/LAST.ZIP", "last");
  WriteFile(tree / "c/FILES/UTIL/NEW.TXT", "new");
  const BatchResult r = Zub({"--add", "Utilities"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Utilities\tadded\tNEW.TXT\t\n");
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/FILES.BBS"),
            old + "LAST.ZIP      Ended by CR\r\n" + ListLine("NEW.TXT", ""));
}

// Two areas whose list is one file, named in other letters: a dry run
// adds each new file once, as the real run would.
TEST_F(Batch, ADryRunAddsAFileOnceToAListTwoAreasShare) {
  MakeDirs(tree / "c/FILES/ONE");
  MakeDirs(tree / "c/FILES/TWO");
  MakeDirs(tree / "c/LISTS/SHARED");
  WriteFile(tree / "c/LISTS/SHARED/FILES.BBS", ListLine("OLD.ZIP", "Listed before"));
  WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("One", "C:\\FILES\\ONE\\", "C:\\LISTS\\SHARED\\"),
                                              AreaRecord("Two", "C:\\FILES\\TWO\\", "C:\\lists\\shared\\")}));
  WriteFile(tree / "c/FILES/ONE/new.zip", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "A new file"}}));
  WriteFile(tree / "c/FILES/TWO/NEW.ZIP", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "A new file"}}));
  WriteFile(tree / "c/FILES/TWO/OTHER.ZIP", MakeArchive(ArchiveKind::Zip, {{"FILE_ID.DIZ", "Another"}}));
  const auto before = Board();
  const BatchResult r = Zub({"--add", "--dry-run"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "One\tadded\tnew.zip\tA new file\nTwo\tadded\tOTHER.ZIP\tAnother\n");
  EXPECT_EQ(Board(), before);
}

TEST_F(Batch, AnAreaIsNamedAsFlsearchCtlWritesItOrByItsNumber) {
  std::filesystem::remove(tree / "c/BBS/FILES.RA");
  WriteFile(tree / "c/BBS/FLSEARCH.CTL", "C:\\FILES\\AMIGA Amiga\r\nC:\\FILES\\UTIL Utilities_for_DOS\r\n");
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
  for (const std::string named : {"Utilities_for_DOS", "utilities for dos", "2"}) {
    SCOPED_TRACE(named);
    const BatchResult r = Zub({"--check", named});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, "Utilities for DOS\tunlisted\tNEW.ZIP\n");
  }
}

TEST_F(Batch, AnAreaThatNamesNoAreaIsAnErrorAndNothingIsDone) {
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
  const auto before = Board();
  for (const std::string bad : {"Utils", "C:\\FILES\\NOSUCH", "C:\\FILES"}) {
    SCOPED_TRACE(bad);
    const BatchResult r = Zub({"--add", "Utilities", bad});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zub: no such area: " + bad + "\n");
    EXPECT_EQ(Board(), before);
  }
}

TEST_F(Batch, ErrorsAreSaidAndTheOtherAreasStillDone) {
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", ListLine("OLD.ZIP", "old"));
  ASSERT_EQ(chmod((tree / "c/FILES/UTIL/FILES.BBS").c_str(), 0444), 0);
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
  WriteFile(tree / "c/FILES/AMIGA/NEW.LHA", "new");
  std::filesystem::remove(tree / "c/FILES/EMPTY");

  const BatchResult add = Zub({"--add"});
  EXPECT_EQ(add.code, 2);
  EXPECT_EQ(add.out, "Amiga Uploads\tadded\tNEW.LHA\t\n");
  EXPECT_EQ(add.err,
            "zub: Utilities: cannot write C:\\FILES\\UTIL\\files.bbs (access denied), nothing added\n"
            "zub: Empty: the list directory C:\\FILES\\EMPTY\\ is not there\n");
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/FILES.BBS"), ListLine("OLD.ZIP", "old"));

  const BatchResult check = Zub({"--check"});
  EXPECT_EQ(check.code, 2);
  EXPECT_EQ(check.out, "Utilities\tmissing\tOLD.ZIP\nUtilities\tunlisted\tNEW.ZIP\n");
  EXPECT_EQ(check.err, "zub: Empty: the list directory C:\\FILES\\EMPTY\\ is not there\n");

  // A file directory apart from the list that is not there.
  std::filesystem::remove_all(tree / "c/FILES/AMIGA");
  const BatchResult amiga = Zub({"--check", "Amiga Uploads"});
  EXPECT_EQ(amiga.code, 2);
  EXPECT_EQ(amiga.out, "");
  EXPECT_EQ(amiga.err, "zub: Amiga Uploads: cannot read the file directory C:\\FILES\\AMIGA\\\n");
}

TEST_F(Batch, CommandLineAndCatalogueErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--check", "--add"}, "zub: --check and --add do not go together\nTry 'zub --help'.\n"},
      {{"--dry-run"}, "zub: --dry-run goes with --add\nTry 'zub --help'.\n"},
      {{"--add", "--quiet"}, "zub: unknown option --quiet\nTry 'zub --help'.\n"},
      // Without a batch option: the editor's command line, said before a
      // terminal is asked for.
      {{"--chek"}, "zub: unknown option --chek\nTry 'zub --help'.\n"},
      {{"--bogus", "-x"}, "zub: unknown option --bogus\nTry 'zub --help'.\n"},
      {{"Utilities"}, "zub: unknown argument Utilities\nTry 'zub --help'.\n"},
      {{"--", "--check"}, "zub: unknown argument --check\nTry 'zub --help'.\n"},
  };
  for (const Case& c : cases) {
    const BatchResult r = Zub(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // A drive without its variable, as under cron, which reads no profile.
  BatchResult r = Zub({"--check"}, "", false);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "zub: drive C: has no ZUB_DRIVE_C mapping\n");
  // A catalogue there but not readable is said; FLSEARCH.CTL is not read
  // in its place.
  WriteFile(tree / "c/BBS/FLSEARCH.CTL", "C:\\FILES\\UTIL Utilities\r\n");
  std::filesystem::remove(tree / "c/BBS/FILES.RA");
  MakeDirs(tree / "c/BBS/FILES.RA");
  r = Zub({"--check"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "zub: cannot read FILES.RA (not a plain file)\n");
  std::filesystem::remove(tree / "c/BBS/FILES.RA");
  std::filesystem::remove(tree / "c/BBS/FLSEARCH.CTL");
  r = Zub({"--check"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "zub: no area catalogue: neither FILES.RA nor FLSEARCH.CTL in C:\\BBS\\\n");
  WriteFile(tree / "c/BBS/FILES.RA", FilesRa({}));
  r = Zub({"--add"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "zub: no file areas found in FILES.RA\n");
  EXPECT_EQ(Board().count("FILES/EMPTY/files.bbs"), 0u);

  // A catalogue cut short: its whole records serve, as in the editor.
  WriteFile(tree / "c/FILES/EMPTY/NEW.ZIP", "new");
  WriteFile(tree / "c/BBS/FILES.RA", FilesRa({AreaRecord("Empty", "C:\\FILES\\EMPTY\\", "")}).substr(0, 200));
  r = Zub({"--check"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Empty\tunlisted\tNEW.ZIP\n");
  EXPECT_EQ(r.err, "zub: FILES.RA is cut short; its whole records are read\n");
}

TEST_F(Batch, ABadZubConfIsSaidWithItsLineAndNothingIsRead) {
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
  // The areas as they are; the system directory gets and loses zub.conf.
  const auto areas = [this] {
    auto all = Board();
    std::erase_if(all, [](const auto& e) { return e.first.rfind("BBS", 0) == 0; });
    return all;
  };
  const auto before = areas();
  for (const auto& [text, err] : std::vector<std::pair<std::string, std::string>>{
           {"# settings\r\n\nlong-names = maybe\r\n",
            "zub: zub.conf:3: long-names takes yes or no, not \"maybe\"\n"},
           {"colours = blue\n", "zub: zub.conf:1: unknown name colours (known: long-names, ignore)\n"},
           {"long-names.Empty = yes\n", "zub: zub.conf:1: long-names is for every area: no .Empty\n"},
           {"ignore = *.txt\nignore.Nowhere = *.zip\n", "zub: zub.conf:2: ignore.Nowhere names no area\n"},
           {"long-names\n", "zub: zub.conf:1: not of the form name = value: long-names\n"}}) {
    WriteFile(tree / "c/BBS/zub.conf", text);
    for (const char* mode : {"--check", "--add"}) {
      const BatchResult r = Zub({mode});
      EXPECT_EQ(r.code, 2) << mode;
      EXPECT_EQ(r.out, "") << mode;
      EXPECT_EQ(r.err, err) << mode;
    }
  }
  std::filesystem::remove(tree / "c/BBS/zub.conf");
  std::filesystem::create_directory(tree / "c/BBS/zub.conf");
  EXPECT_EQ(Zub({"--check"}).err, "zub: zub.conf: is no plain file\n");
  std::filesystem::remove(tree / "c/BBS/zub.conf");
  EXPECT_TRUE(areas() == before);
  WriteFile(tree / "c/BBS/zub.conf", "# the built-in value\nLONG-NAMES = No\n");
  const BatchResult r = Zub({"--check", "Utilities"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Utilities\tunlisted\tNEW.ZIP\n");
}

// An area of mixed names: by default the long ones are ignored and told;
// with long-names = yes they are checked and added like any other.
TEST_F(Batch, LongNamesAreIgnoredByDefaultAndFilesWithLongNamesOn) {
  const std::string uber =
      "\xC3\x9c"
      "berblick.zip";
  for (const std::string& name :
       {std::string("my-long-release-name-v2.1.tar.gz"), std::string("Name With Spaces.zip"), uber,
        std::string("Gr\xC3\xBCn.zip"), std::string(".hidden"), std::string("tab\there.zip")})
    WriteFile(tree / ("c/FILES/EMPTY/" + name), "x");
  BatchResult r = Zub({"--check", "Empty"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "Empty\tunlisted\tGr\xC3\xBCn.zip\n"
            "Empty\tignored\tName With Spaces.zip\n"
            "Empty\tignored\tmy-long-release-name-v2.1.tar.gz\n"
            "Empty\tignored\ttab\xE2\x97\x8Bhere.zip\n"
            "Empty\tignored\t" +
                uber + "\n");
  WriteFile(tree / "c/BBS/zub.conf", "long-names = yes\n");
  r = Zub({"--add", "Empty"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile(tree / "c/FILES/EMPTY/files.bbs"),
            "Gr\xC3\xBCn.zip     \r\n"
            "my-long-release-name-v2.1.tar.gz  \r\n"
            "\"Name With Spaces.zip\"  \r\n" +
                uber + "  \r\n");
  r = Zub({"--check", "Empty"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Empty\tignored\ttab\xE2\x97\x8Bhere.zip\n");
}

// The output's lines in byte order: the order of a directory's files is
// the file system's.
std::string SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at + 1));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& l : lines) all += l;
  return all;
}

// zub.conf's ignore patterns: files matching them are never checked, added
// or told as passed over; listed ones stay listed; a per-area pattern holds
// in its area alone.
TEST_F(Batch, IgnoredFilesAreNeverCheckedOrAddedAndListedOnesStay) {
  const std::string listed = ListLine("LISTED.TXT", "Listed") + ListLine("GONE.TXT", "Gone");
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", listed);
  for (const char* name :
       {"README.md", "notes.TXT", "LISTED.TXT", "NEW.ZIP", "DISK.INF", "release-notes.txt", "Long name.zip"})
    WriteFile(tree / ("c/FILES/UTIL/" + std::string(name)), "x");
  for (const char* name : {"README", "NEW.LHA", "ICON.INF"})
    WriteFile(tree / ("c/FILES/AMIGA/" + std::string(name)), "x");
  WriteFile(tree / "c/FILES/EMPTY/ANY.ZIP", "x");
  WriteFile(tree / "c/BBS/zub.conf",
            "ignore = README.* *.txt\n"
            "ignore.amiga_uploads = *.Inf\n"
            "IGNORE = README\n"
            "ignore.3 = *\n");
  BatchResult r = Zub({"--check"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(SortedLines(r.out),
            "Amiga Uploads\tunlisted\tNEW.LHA\n"
            "Utilities\tignored\tLong name.zip\n"
            "Utilities\tmissing\tGONE.TXT\n"
            "Utilities\tunlisted\tDISK.INF\n"
            "Utilities\tunlisted\tNEW.ZIP\n");
  EXPECT_EQ(r.err, "");

  r = Zub({"--add"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(SortedLines(r.out),
            "Amiga Uploads\tadded\tNEW.LHA\t\n"
            "Utilities\tadded\tDISK.INF\t\n"
            "Utilities\tadded\tNEW.ZIP\t\n");
  const std::string list = ReadFile(tree / "c/FILES/UTIL/FILES.BBS");
  EXPECT_EQ(list.substr(0, listed.size()), listed);
  for (const char* name : {"README", "notes", "release", "Long"})
    EXPECT_EQ(list.find(name), std::string::npos);
  EXPECT_EQ(ReadFile(tree / "c/LISTS/AMIGA/files.bbs").find("ICON"), std::string::npos);
  EXPECT_FALSE(PathExists(tree / "c/FILES/EMPTY/files.bbs"));
  for (const char* name : {"README.md", "notes.TXT", "release-notes.txt"})
    EXPECT_TRUE(PathExists(tree / ("c/FILES/UTIL/" + std::string(name)))) << name;

  // Without the patterns the same files are new again.
  std::filesystem::remove(tree / "c/BBS/zub.conf");
  r = Zub({"--check"});
  EXPECT_EQ(SortedLines(r.out),
            "Amiga Uploads\tunlisted\tICON.INF\n"
            "Amiga Uploads\tunlisted\tREADME\n"
            "Empty\tunlisted\tANY.ZIP\n"
            "Utilities\tignored\tLong name.zip\n"
            "Utilities\tignored\trelease-notes.txt\n"
            "Utilities\tmissing\tGONE.TXT\n"
            "Utilities\tunlisted\tREADME.md\n"
            "Utilities\tunlisted\tnotes.TXT\n");
}

TEST_F(Batch, AnOutputThatCannotBeWrittenIsAnError) {
  if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
  const std::string out =
      RunCommand("cd " + ShellQuote(tree / "c") + " && ZUB_DRIVE_C=" + ShellQuote(tree / "c") + " " +
                 ShellQuote(BuildDir() + "/zub") + " 'RA=C:\\BBS' --check >/dev/full 2>" +
                 ShellQuote(io / "err") + "; echo $?");
  EXPECT_EQ(out, "2\n");
  EXPECT_EQ(ReadFile(io / "err"), "zub: cannot write to standard output\n");
}

TEST_F(Batch, AnAreaOpenInZubIsSkipped) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", ListLine("OLD.ZIP", "old") + "\x1a");
  WriteFile(tree / "c/FILES/UTIL/OLD.ZIP", "old");
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
  WriteFile(tree / "c/FILES/AMIGA/NEW.LHA", "new");
  TmuxSession zub({BuildDir() + "/zub", "RA=C:\\BBS"}, tree / "c", {{"ZUB_DRIVE_C", tree / "c"}});
  ASSERT_TRUE(zub.WaitFor("Use the cursor keys")) << zub.Screen();
  zub.Keys("Enter");
  ASSERT_TRUE(zub.WaitFor("F1=Save F2=Del")) << zub.Screen();
  const std::string list = ReadFile(tree / "c/FILES/UTIL/FILES.BBS");

  for (const std::string dryRun : {"--dry-run", ""}) {
    SCOPED_TRACE(dryRun);
    std::vector<std::string> args{"--add"};
    if (!dryRun.empty()) args.push_back(dryRun);
    const BatchResult r = Zub(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Amiga Uploads\tadded\tNEW.LHA\t\n");
    EXPECT_EQ(r.err, "zub: Utilities: open in zub, skipped\n");
    EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/FILES.BBS"), list);
  }
  // Checking reads and writes nothing: an open area is checked.
  EXPECT_EQ(Zub({"--check", "Utilities"}).out, "Utilities\tunlisted\tNEW.ZIP\n");

  zub.Keys("Escape");
  ASSERT_TRUE(zub.WaitFor("Use the cursor keys")) << zub.Screen();
  const BatchResult r = Zub({"--add"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Utilities\tadded\tNEW.ZIP\t\n");
  EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/FILES.BBS"),
            ListLine("OLD.ZIP", "old") + ListLine("NEW.ZIP", "") + "\x1a");
  zub.Keys("Escape");
  EXPECT_EQ(zub.WaitExit(), 0);
}

// A writer that keeps the list open while it writes a line in two halves,
// and then lines over a second: --add waits until it closes the list, and
// its lines and the added one are all there, whole.
TEST_F(Batch, AddWaitsForAWriterHoldingTheListOpen) {
  const std::vector<std::vector<std::string>> writings = {
      {"text:UP000000.ZIP upl", "mark", "sleep:300", "text:oaded line 0\\r\\n"},
      {"lines:1:0", "mark", "lines:4:250:5"},
  };
  for (const auto& steps : writings) {
    for (int run = 0; run < SoakRuns(1); ++run) {
      SCOPED_TRACE(steps[0] + ", run " + std::to_string(run));
      WriteFile(tree / "c/FILES/UTIL/FILES.BBS", ListLine("OLD.ZIP", "old"));
      WriteFile(tree / "c/FILES/UTIL/OLD.ZIP", "old");
      WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", "new");
      HeldWriter writer(tree / "c/FILES/UTIL/FILES.BBS", steps);
      ASSERT_EQ(writer.Next(), "mark");
      const BatchResult r = Zub({"--add", "Utilities"});
      EXPECT_EQ(writer.Finish(), 0);
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.out, "Utilities\tadded\tNEW.ZIP\t\n");
      std::string uploaded;
      for (int i = 0; i < (steps[0] == "lines:1:0" ? 5 : 1); ++i)
        uploaded += "UP00000" + std::to_string(i) + ".ZIP uploaded line " + std::to_string(i) + "\r\n";
      EXPECT_EQ(ReadFile(tree / "c/FILES/UTIL/FILES.BBS"),
                ListLine("OLD.ZIP", "old") + uploaded + ListLine("NEW.ZIP", ""));
    }
  }
}

// --dupes: one name in two areas in other cases, one content under two
// names (a file of the same size and other bytes is none), an empty file
// and the list itself left out; then the same from the checksum cache.
TEST_F(Batch, DupesGroupsNamesAcrossAreasAndContentsUnderAnyName) {
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS", ListLine("FOO.ZIP", "Here"));
  WriteFile(tree / "c/FILES/UTIL/FOO.ZIP", "foo, the first");
  WriteFile(tree / "c/FILES/AMIGA/foo.zip", "foo");
  WriteFile(tree / "c/FILES/UTIL/TWIN.ARJ", "twin content");
  WriteFile(tree / "c/FILES/EMPTY/OTHER.ARJ", "twin content");
  WriteFile(tree / "c/FILES/EMPTY/ALIKE.TXT", "twin-content");
  WriteFile(tree / "c/FILES/UTIL/EMPTY.TXT", "");
  WriteFile(tree / "c/FILES/EMPTY/NIL.TXT", "");
  WriteFile(tree / "c/LISTS/AMIGA/FILES.BBS", ListLine("FOO.ZIP", "Not here"));
  const std::string expected =
      "dupe\tUtilities\tFOO.ZIP\t14\n"
      "dupe\tAmiga Uploads\tfoo.zip\t3\n"
      "\n"
      "dupe\tUtilities\tTWIN.ARJ\t12\n"
      "dupe\tEmpty\tOTHER.ARJ\t12\n";
  const BatchResult first = Zub({"--dupes"});
  EXPECT_EQ(first.code, 1) << first.err;
  EXPECT_EQ(first.out, expected);
  EXPECT_EQ(first.err, "");
  const std::string cache = ReadFile(tree / "c/BBS/zub.sum");
  EXPECT_EQ(cache.rfind("zub checksums 1\n", 0), 0u) << cache;
  EXPECT_NE(cache.find("\tC:\\FILES\\EMPTY\\ALIKE.TXT\n"), std::string::npos) << cache;

  // From the cache, the same; a file changed since is read again.
  const BatchResult again = Zub({"--dupes"});
  EXPECT_EQ(again.code, 1);
  EXPECT_EQ(again.out, expected);
  WriteFile(tree / "c/FILES/EMPTY/OTHER.ARJ", "tw1n content");
  const BatchResult changed = Zub({"--dupes", "Utilities", "Empty"});
  EXPECT_EQ(changed.code, 0) << changed.out;
  EXPECT_EQ(changed.out, "");
}

// A kill at any instant of a run leaves a cache the next run reads: the old
// one whole, or none; never a part.
TEST_F(Batch, AKillDuringDupesLeavesAUsableCache) {
  for (int i = 0; i < 3; ++i)
    WriteFile(tree / ("c/FILES/UTIL/SAME" + std::to_string(i) + ".BIN"), std::string(3, 'a'));
  ASSERT_EQ(Zub({"--dupes"}).code, 1);
  const std::string cache = ReadFile(tree / "c/BBS/zub.sum");
  // Files of one size and other content, many megabytes to read.
  for (int i = 0; i < 12; ++i)
    WriteFile(tree / ("c/FILES/EMPTY/BIG" + std::to_string(i) + ".BIN"),
              std::string(4 << 20, static_cast<char>('A' + i)));
  for (const int ms : {5, 40, 120}) {
    SCOPED_TRACE(ms);
    RunCommand("cd " + ShellQuote(tree / "c") + " && ZUB_DRIVE_C=" + ShellQuote(tree / "c") + " " +
               ShellQuote(BuildDir() + "/zub") + " 'RA=C:\\BBS' --dupes >/dev/null 2>&1 & sleep 0." +
               std::string(ms < 10    ? "00"
                           : ms < 100 ? "0"
                                      : "") +
               std::to_string(ms) + "; kill -9 $! 2>/dev/null; wait");
    const std::string now = ReadFile(tree / "c/BBS/zub.sum");
    // Killed before the end: the old cache; at the end: the new one, whole.
    EXPECT_TRUE(now == cache || now.size() > cache.size()) << now;
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.back(), '\n');
  }
  const BatchResult after = Zub({"--dupes"});
  EXPECT_EQ(after.code, 1) << after.err;
  EXPECT_EQ(after.out,
            "dupe\tUtilities\tSAME0.BIN\t3\n"
            "dupe\tUtilities\tSAME1.BIN\t3\n"
            "dupe\tUtilities\tSAME2.BIN\t3\n");
  const std::string whole = ReadFile(tree / "c/BBS/zub.sum");
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 1 + 3 + 12) << whole;
}

// --list: a header per area with its count and size, each file's date and
// size, continuation lines under the description, comment lines and
// missing files left out; --since keeps the files of that day on, and
// areas without any are left out; --utf8 turns the PC's letters.
TEST_F(Batch, ListPrintsEveryAreaWithHeadersSizesAndDates) {
  WriteFile(tree / "c/FILES/UTIL/FILES.BBS",
            ListLine("-", "Tools") + ListLine("OLD.ZIP", "An old tool") + ListLine("NEW.ZIP", "A new tool") +
                "              for DOS\r\n" + ListLine("GONE.ZIP", "Gone") +
                "              its second line\r\n" + ListLine("CAF\x90.ZIP", "Caf\x82 menu"));
  WriteFile(tree / "c/FILES/UTIL/OLD.ZIP", std::string(1000, 'o'));
  WriteFile(tree / "c/FILES/UTIL/NEW.ZIP", std::string(234567, 'n'));
  WriteFile(tree / "c/FILES/UTIL/CAF\x90.ZIP", "c");
  WriteFile(tree / "c/FILES/UTIL/UNLISTED.ZIP", "u");
  SetFileDate(tree / "c/FILES/UTIL/OLD.ZIP", 1994, 3, 14);
  SetFileDate(tree / "c/FILES/UTIL/NEW.ZIP", 2026, 12, 19);
  SetFileDate(tree / "c/FILES/UTIL/CAF\x90.ZIP", 2026, 12, 20);
  WriteFile(tree / "c/LISTS/AMIGA/FILES.BBS", ListLine("8N1.LHA", "Terminal"));
  WriteFile(tree / "c/FILES/AMIGA/8n1.lha", "8n1");
  SetFileDate(tree / "c/FILES/AMIGA/8n1.lha", 2000, 1, 2);
  const auto before = Board();
  const std::string rule(78, '=');
  const std::string header =
      rule + "\n Utilities" + std::string(78 - 10 - 22, ' ') + "3 files, 235,568 bytes\n" + rule + "\n";
  const std::string newTool =
      "NEW.ZIP          234567  12-19-26  A new tool\n" + std::string(35, ' ') + "for DOS\n";

  const BatchResult all = Zub({"--list", "Utilities", "Amiga Uploads", "Empty"});
  EXPECT_EQ(all.code, 0) << all.err;
  EXPECT_EQ(all.out, header + "OLD.ZIP            1000  03-14-94  An old tool\n" + newTool +
                         "CAF\x90.ZIP              1  12-20-26  Caf\x82 menu\n\n" + rule +
                         "\n Amiga Uploads" + std::string(78 - 14 - 15, ' ') + "1 file, 3 bytes\n" + rule +
                         "\n8N1.LHA               3  01-02-00  Terminal\n\n" + rule + "\n Empty" +
                         std::string(78 - 6 - 16, ' ') + "0 files, 0 bytes\n" + rule + "\n\n");
  EXPECT_EQ(all.err, "");

  const BatchResult since = Zub({"--list", "--since", "2026-12-19", "--utf8"});
  EXPECT_EQ(since.code, 0) << since.err;
  EXPECT_EQ(since.out, rule + "\n Utilities" + std::string(78 - 10 - 22, ' ') + "2 files, 234,568 bytes\n" +
                           rule + "\n" + newTool + "CAFÉ.ZIP              1  12-20-26  Café menu\n\n");
  EXPECT_EQ(Board(), before);

  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--list", "--since", "2026-02-30"}, {"--list", "--since"}, {"--dupes", "--since=2026-01-01"}}) {
    const BatchResult r = Zub(bad);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--since"), std::string::npos) << r.err;
  }
}

}  // namespace
