// Finding the archive behind a self-extractor's program: each kind's header
// is recognised by its mark and a check that stray bytes of a program hardly
// pass (an ARJ or LHA header's checksum, a ZIP header's version and method).
#include "platform/archives/self_extractor.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/archives/crc.h"
#include "platform/archives/le_number.h"

namespace archives::internal {

namespace {

// An ARJ main header: the mark, its length, and the CRC-32 of it after it.
bool ArjAt(const uint8_t* p, size_t left) {
  if (left < 8 || p[0] != 0x60 || p[1] != 0xEA) return false;
  const uint32_t size = LeNumber(p + 2, 2);
  if (size < 30 || size > 2600 || left < 4 + size + 4) return false;
  // A main header has the file type 2 (at 10 in it).
  if (p[4 + 6] != 2) return false;
  const std::string_view basic(reinterpret_cast<const char*>(p + 4), size);
  return Crc32(basic) == LeNumber(p + 4 + size, 4);
}

// A ZIP local header: version needed at most 6.3, a method ZIP defines.
bool ZipAt(const uint8_t* p, size_t left) {
  if (left < 30 || std::memcmp(p, "PK\x03\x04", 4) != 0) return false;
  const uint32_t version = LeNumber(p + 4, 2), method = LeNumber(p + 8, 2), nameLen = LeNumber(p + 26, 2);
  return version <= 63 && (method <= 19 || method == 93 || method == 95 || method == 98 || method == 99) &&
         nameLen > 0 && nameLen < 1024;
}

// An LHA header of level 0 or 1: its length, the sum of its bytes, the
// method mark.
bool LhaAt(const uint8_t* p, size_t left) {
  if (left < 24 || p[2] != '-' || p[3] != 'l' || (p[4] != 'h' && p[4] != 'z') || p[6] != '-') return false;
  const size_t size = p[0];
  if (size < 20 || left < size + 2 || p[20] > 1) return false;
  uint8_t sum = 0;
  for (size_t i = 2; i < size + 2; ++i) sum = static_cast<uint8_t>(sum + p[i]);
  return sum == p[1];
}

}  // namespace

const ContentKind* KindBehindStub(int fd) {
  uint8_t mark[4];
  if (pread(fd, mark, 4, 0) != 4 || !(std::memcmp(mark, "MZ", 2) == 0 || std::memcmp(mark,
                                                                                     "\x7F"
                                                                                     "ELF",
                                                                                     4) == 0))
    return nullptr;
  std::string buf(static_cast<size_t>(kStubSearch), '\0');
  const ssize_t got = pread(fd, buf.data(), buf.size(), 0);
  if (got <= 0) return nullptr;
  const auto* p = reinterpret_cast<const uint8_t*>(buf.data());
  const auto n = static_cast<size_t>(got);
  // The stub's own header comes first; the archive lies after it.
  for (size_t at = 2; at + 8 <= n; ++at) {
    const uint8_t* h = p + at;
    const size_t left = n - at;
    const uint8_t c = h[0];
    if (c == 0x60 && ArjAt(h, left)) return KindOfContent(h, left);
    if (c == 'P' && ZipAt(h, left)) return KindOfContent(h, left);
    if (c == 'R' && left >= 7 && std::memcmp(h, "Rar!\x1A\x07", 6) == 0) return KindOfContent(h, left);
    if (c == '7' && left >= 6 && std::memcmp(h, "7z\xBC\xAF\x27\x1C", 6) == 0) return KindOfContent(h, left);
    if (left > 2 && h[2] == '-' && LhaAt(h, left)) return KindOfContent(h, left);
  }
  return nullptr;
}

}  // namespace archives::internal
