// Telling the parts of a split archive apart: by the name its archiver
// gives each part, and by the marks the format leaves (ARJ's volume flag, a
// ZIP's disk numbers).
#include "platform/archives/volume_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/archives/le_number.h"

namespace archives::internal {

namespace {

// The extension's letter and two digits, upper case: "A01" gives 'A'.
char NumberedExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot != 4) return 0;
  const char c = name[dot + 1];
  const bool digits =
      name[dot + 2] >= '0' && name[dot + 2] <= '9' && name[dot + 3] >= '0' && name[dot + 3] <= '9';
  return digits ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c) : 0;
}

constexpr uint8_t kArjVolumeFlag = 0x04;  // in the main header: more volumes follow

}  // namespace

bool EndsSplitZip(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < 22) return false;
  const off_t tail = st.st_size < 65536 + 22 ? st.st_size : 65536 + 22;
  std::string buf(static_cast<size_t>(tail), '\0');
  if (pread(fd, buf.data(), buf.size(), st.st_size - tail) != tail) return false;
  for (size_t at = buf.size() - 22 + 1; at-- > 0;) {
    if (std::memcmp(buf.data() + at, "PK\x05\x06", 4) != 0) continue;
    const auto* p = reinterpret_cast<const uint8_t*>(buf.data() + at);
    const uint32_t disk = LeNumber(p + 4, 2);
    return disk != 0 && disk != 0xFFFF;
  }
  return false;
}

bool IsLaterPart(std::string_view name, const ContentKind* kind, const uint8_t* head, size_t n) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  const char numbered = NumberedExtension(name);
  const bool arj = kind != nullptr && std::strcmp(kind->name, "ARJ") == 0;
  if (arj) return numbered == 'A';
  // X.Z01 starts with the mark of a split ZIP; the later ones go on where
  // the one before stopped.
  return numbered == 'Z' && !(n >= 4 && std::memcmp(head, "PK\x07\x08", 4) == 0);
}

std::vector<std::string> ArjVolumes(const std::string& first, const uint8_t* head, size_t n) {
  if (n < 9 || (head[8] & kArjVolumeFlag) == 0) return {};
  const size_t dot = first.rfind('.');
  const size_t slash = first.rfind('/');
  const std::string stem =
      dot != std::string::npos && (slash == std::string::npos || dot > slash) ? first.substr(0, dot) : first;
  // The letter of the later volumes follows the case of the first's name.
  const bool lower =
      dot != std::string::npos && dot + 1 < first.size() && first[dot + 1] >= 'a' && first[dot + 1] <= 'z';
  std::vector<std::string> volumes{first};
  for (int i = 1; i <= 99; ++i) {
    const std::string path = stem + (lower ? ".a" : ".A") + (i < 10 ? "0" : "") + std::to_string(i);
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) break;
    volumes.push_back(path);
  }
  return volumes;
}

}  // namespace archives::internal
