// Making FILES.RA area records and the file of 200 of them.
#include "tests/support/files_ra.h"

std::string AreaRecord(const std::string& name, const std::string& fileDir, const std::string& listDir) {
  std::string r(126, '\0');
  const auto put = [&r](size_t at, const std::string& s, size_t max) {
    r[at] = static_cast<char>(s.size());
    const std::string cut = s.substr(0, max);
    r.replace(at + 1, cut.size(), cut);
  };
  put(0, name, 31);
  put(32, fileDir, 40);
  put(73, listDir, 40);
  return r;
}

std::string FilesRa(const std::vector<std::string>& records) {
  std::string s;
  for (const auto& r : records) s += r;
  for (size_t i = records.size(); i < 200; ++i) s += std::string(126, '\0');
  return s;
}
