#include "tests/e2e/bbs_tree.h"

#include <sys/stat.h>
#include <utime.h>

#include <cstring>

std::string FilesRaBytes(const std::vector<AreaSpec>& areas) {
  std::string all;
  auto put = [](std::string& rec, size_t at, size_t max, const std::string& s) {
    const size_t n = std::min(s.size(), max);
    rec[at] = static_cast<char>(n);
    std::memcpy(&rec[at + 1], s.data(), n);
  };
  for (size_t i = 0; i < 200; ++i) {
    std::string rec(126, '\0');
    if (i < areas.size()) {
      put(rec, 0, 31, areas[i].name);
      put(rec, 32, 40, areas[i].fileDir);
      put(rec, 73, 40, areas[i].listDir);
    }
    all += rec;
  }
  return all;
}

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
