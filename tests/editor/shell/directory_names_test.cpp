// The system, file and list directories of a board: Linux directories of any
// name, absolute or relative, found also after RA= has been upper-cased, and
// DOS paths under a drive.
#include <string>

#include "tests/editor/shell/shell_fixture.h"
#include "tests/support/keys.h"
#include "tests/support/screen.h"

namespace {

using bbs::Lines;

// In every text "{root}" stands for the tree's Linux directory (drive C:);
// relative paths start at its "CWD" directory, zub's current directory.
struct DirCase {
  const char* what;
  std::string ra;       // the command-line parameter
  std::string system;   // where the catalogue lies, under the tree
  std::string ctlLine;  // FLSEARCH.CTL's line, or empty for FILES.RA
  std::string raFileDir, raListDir;
  std::string fileDir, listDir;  // where the area's files and list lie
  std::string other = "";        // a directory of another letter case, passed over
};

const DirCase kCases[] = {
    {"LongSystemDirAbsolute", "RA={root}/sysop_files", "sysop_files", "C:\\FILES\\UTIL Utilities", "", "",
     "FILES/UTIL", "FILES/UTIL"},
    {"LongSystemDirRelative", "ra=sysop_files/", "CWD/sysop_files", "C:\\FILES\\UTIL Utilities", "", "",
     "FILES/UTIL", "FILES/UTIL"},
    {"MixedCaseSystemDirRelative", "RA=BbsHome", "CWD/BbsHome", "C:\\FILES\\UTIL Utilities", "", "",
     "FILES/UTIL", "FILES/UTIL"},
    {"DosSystemDirRelative", "RA=bbs", "CWD/BBS", "C:\\FILES\\UTIL Utilities", "", "", "FILES/UTIL",
     "FILES/UTIL"},
    {"LongAreaAbsolute", "RA=C:\\BBS", "BBS", "{root}/utilities Utilities", "", "", "utilities", "utilities"},
    {"LongMixedCaseAreaRelative", "RA=C:\\BBS", "BBS", "area_files/Util_Area Utilities", "", "",
     "CWD/area_files/Util_Area", "CWD/area_files/Util_Area"},
    {"LongAreaUnderADrive", "RA=C:\\BBS", "BBS", "c:\\AREA_FILES\\util_area Utilities", "", "",
     "area_files/Util_Area", "area_files/Util_Area"},
    // Without the exact name, the first in byte order of the names equal
    // regardless of case; the exact name wins over it.
    {"DosAreaOfAnotherCase", "RA=C:\\BBS", "BBS", "{root}/files/util Utilities", "", "", "FILES/UTIL",
     "FILES/UTIL", "Files/Util"},
    {"ExactNameFirst", "RA=C:\\BBS", "BBS", "{root}/Files/Util Utilities", "", "", "Files/Util", "Files/Util",
     "FILES/UTIL"},
    // Directory and list name together pass 80 characters.
    {"AreaOfSeventyFourCharacters", "RA=C:\\BBS", "BBS",
     "area_files/utilities_for_the_sysop_kept_in_a_directory_of_a_long_name_here Util", "", "",
     "CWD/area_files/utilities_for_the_sysop_kept_in_a_directory_of_a_long_name_here",
     "CWD/area_files/utilities_for_the_sysop_kept_in_a_directory_of_a_long_name_here"},
    {"ListApartLongAbsoluteAndRelative", "RA=C:\\BBS", "BBS", "", "{root}/Area_Files", "lists_of/Util",
     "Area_Files", "CWD/lists_of/Util"},
    {"ListApartDosAndMixedCase", "RA={root}/Sysop_Files", "Sysop_Files", "", "C:\\FILES\\UTIL",
     "{root}\\All Lists", "FILES/UTIL", "All Lists"},
};

void PrintTo(const DirCase& c, std::ostream* os) { *os << c.what; }

class DirectoryNamesTest : public shell::ShellTest, public ::testing::WithParamInterface<DirCase> {
 protected:
  std::string Root() const {
    std::string r = Host("");
    r.pop_back();  // the trailing "/"
    return r;
  }
  std::string Expand(std::string s) const {
    for (size_t at; (at = s.find("{root}")) != std::string::npos;) s.replace(at, 6, Root());
    return s;
  }
};

TEST_P(DirectoryNamesTest, TheAreaOpensWithItsListAndItsFiles) {
  const DirCase& c = GetParam();
  // The area texts hold 40 characters; the temporary directory must leave room.
  ASSERT_LE(Root().size(), 24u) << Root();
  if (c.ctlLine.empty()) {
    Put(c.system + "/files.ra",
        bbs::FilesRa({bbs::AreaRecord("Utilities", Expand(c.raFileDir), Expand(c.raListDir))}));
  } else {
    Put(c.system + "/FLSEARCH.CTL", Lines({Expand(c.ctlLine)}));
  }
  Put(c.listDir + "/FILES.BBS", Lines({"A.ZIP         From the list"}));
  Put(c.fileDir + "/A.ZIP", "a");
  if (!c.other.empty()) {
    Put(c.other + "/A.ZIP", "other");
    Put(c.other + "/FILES.BBS", Lines({"A.ZIP         The other list"}));
  }

  shell::SetArgs({Expand(c.ra)});
  pc::QueueKey(keycode::kEnter);
  EXPECT_EQ(RunZubToEnd(), bbs::kStillWaiting) << ScreenDump();  // in the list editor
  // The list's line, its file found: no missing mark.
  EXPECT_EQ(ScreenText(3, 1, 14), "A.ZIP         ") << ScreenDump();
  EXPECT_EQ(ScreenText(3, 23, 25), "   ");
  EXPECT_EQ(ScreenText(3, 32, 44), "From the list");
}

INSTANTIATE_TEST_SUITE_P(Dirs, DirectoryNamesTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
