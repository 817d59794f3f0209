// Making small BBS trees for end-to-end tests: file dates, list lines, boards and corpus lists.
#include "tests/e2e/bbs_tree.h"

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/support/temp_dir.h"

void SetFileDate(const std::string& path, int year, int month, int day, int hour, int min) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_isdst = -1;
  utimbuf times{};
  times.actime = times.modtime = std::mktime(&t);
  utime(path.c_str(), &times);
}

std::string FileDate(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "";
  std::tm t{};
  localtime_r(&st.st_mtime, &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &t);
  return buf;
}

std::string ListLine(const std::string& name, const std::string& description) {
  std::string n = name;
  n.resize(14, ' ');
  return n + description + "\r\n";
}

void MakeUtilitiesAndGamesBoard(const std::string& root) {
  MakeDirs(root + "/c/BBS");
  MakeDirs(root + "/c/FILES/UTIL");
  MakeDirs(root + "/c/FILES/GAMES");
  MakeDirs(root + "/c/LISTS/UTIL");
  WriteFile(root + "/c/BBS/FILES.RA",
            FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL\\", "C:\\LISTS\\UTIL\\"),
                     AreaRecord("Games", "C:\\FILES\\GAMES\\", "")}));
}

void MakeUtilitiesBoard(const std::string& root) {
  MakeDirs(root + "/c/BBS");
  MakeDirs(root + "/c/FILES/UTIL");
  WriteFile(root + "/c/BBS/FILES.RA", FilesRa({AreaRecord("Utilities", "C:\\FILES\\UTIL\\", "")}));
}

std::string CorpusList(const std::string& name) {
  const char* root = std::getenv("ZUB_SOURCE_DIR");
  const std::filesystem::path here = root != nullptr ? std::filesystem::path(root) / "tests/e2e"
                                                     : std::filesystem::path(__FILE__).parent_path();
  return ReadFile(here / "../editor/filelist/data" / name);
}
