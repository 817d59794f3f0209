// Walking an ARJ archive's headers: each is its mark, its length, the basic
// header and its CRC-32, then extended headers, then the member's data.
#include "platform/archives/arj_headers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

#include "platform/archives/crc.h"
#include "platform/archives/le_number.h"

namespace archives::internal {

namespace {

constexpr uint8_t kGarbled = 0x01;
constexpr uint8_t kStartsBefore = 0x08;  // the member goes on from an earlier volume
constexpr uint8_t kMainHeader = 2, kFolder = 3, kLabel = 4;

// The header at `at`: its basic part into basic; `next` where what follows
// the extended headers starts. False when it is no whole header.
bool ReadHeader(int fd, off_t at, std::string& basic, off_t& next, bool& end) {
  uint8_t mark[4];
  if (pread(fd, mark, 4, at) != 4 || mark[0] != 0x60 || mark[1] != 0xEA) return false;
  const uint32_t size = LeNumber(mark + 2, 2);
  end = size == 0;
  if (end) return true;
  if (size < 30 || size > 2600) return false;
  basic.resize(size + 4);
  if (pread(fd, basic.data(), basic.size(), at + 4) != static_cast<ssize_t>(basic.size())) return false;
  const auto* crc = reinterpret_cast<const uint8_t*>(basic.data() + size);
  if (Crc32(std::string_view(basic.data(), size)) != LeNumber(crc, 4)) return false;
  basic.resize(size);
  next = at + 4 + size + 4;
  for (int i = 0; i < 16; ++i) {
    uint8_t ext[2];
    if (pread(fd, ext, 2, next) != 2) return false;
    const uint32_t extSize = LeNumber(ext, 2);
    next += 2;
    if (extSize == 0) return true;
    next += extSize + 4;
  }
  return false;
}

}  // namespace

bool ListArjHeaders(const std::string& path, ReadWatch& watch, std::vector<ListedMember>& members) {
  members.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string basic;
  off_t at = 0;
  bool ok = false;
  for (bool first = true;; first = false) {
    off_t next = 0;
    bool end = false;
    if (!watch.Tick() || !ReadHeader(fd, at, basic, next, end)) break;
    if (end) {
      ok = !first;
      break;
    }
    const auto* b = reinterpret_cast<const uint8_t*>(basic.data());
    const size_t nameAt = b[0];
    const size_t nameEnd = basic.find('\0', nameAt);
    if (nameAt < 30 || nameEnd == std::string::npos) break;
    const uint8_t type = b[6];
    if (first != (type == kMainHeader)) break;
    at = next;
    if (first) continue;
    ListedMember m;
    m.path = basic.substr(nameAt, nameEnd - nameAt);
    if (m.path.find('\\') != std::string::npos || (b[4] & kStartsBefore) != 0) break;
    m.size = LeNumber(b + 16, 4);
    m.crc = LeNumber(b + 20, 4);
    m.file = type != kFolder && type != kLabel;
    m.encrypted = (b[4] & kGarbled) != 0;
    members.push_back(m);
    at += static_cast<off_t>(LeNumber(b + 12, 4));
  }
  close(fd);
  return ok;
}

}  // namespace archives::internal
