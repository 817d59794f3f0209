// The table of archive kinds (libarchive or not, the archivers that read each, fastest first),
// and recognising a kind by its first bytes.
#include "platform/archives/archive_kind.h"

#include <cstring>

#include "platform/archives/le_number.h"

namespace archives::internal {

namespace {

using enum Tool;

// The archivers fastest first: arj, nomarch and unzip start in a few
// milliseconds, 7z in some more; unar, which reads most kinds but starts a
// runtime twice, comes last.
constexpr ContentKind kZip{"ZIP", true, {kUnzip, kSevenZip, kUnar}, 3, false, false, "unzip", false};
constexpr ContentKind kSevenZ{"7Z", true, {kSevenZip, kUnar}, 2, false, false, "p7zip-full", false};
constexpr ContentKind kRar{"RAR", true, {kSevenZip, kUnar}, 2, false, false, "unar", false};
constexpr ContentKind kOldRar{"RAR", false, {kUnar}, 1, false, false, "unar", false};
constexpr ContentKind kCab{"CAB", true, {kSevenZip, kUnar}, 2, false, false, "p7zip-full", false};
constexpr ContentKind kLha{"LHA", true, {kSevenZip, kUnar}, 2, true, true, "p7zip-full", false};
constexpr ContentKind kArjKind{"ARJ", false, {kArj, kSevenZip, kUnar}, 3, false, false, "arj", false};
constexpr ContentKind kArcKind{"ARC", false, {kNomarch, kArc, kUnar}, 3, true, false, "nomarch", false};
constexpr ContentKind kZoo{"ZOO", false, {kUnar}, 1, true, false, "unar", false};
constexpr ContentKind kHa{"HA", false, {}, 0, false, false, "", false};
constexpr ContentKind kSqz{"SQZ", false, {}, 0, false, false, "", false};
constexpr ContentKind kTar{"TAR", true, {}, 0, false, false, "", false};
constexpr ContentKind kGzip{"GZIP", true, {}, 0, false, false, "", true, StreamKind::kGzip};
constexpr ContentKind kBzip2{"BZIP2", true, {}, 0, false, false, "", true};
constexpr ContentKind kXz{"XZ", true, {}, 0, false, false, "", true, StreamKind::kXz};
constexpr ContentKind kLzma{"LZMA", true, {}, 0, false, false, "", true, StreamKind::kLzma};
constexpr ContentKind kLzip{"LZIP", true, {}, 0, false, false, "", true, StreamKind::kLzip};
constexpr ContentKind kCompress{"COMPRESS", true, {}, 0, false, false, "", true};
constexpr ContentKind kLz4{"LZ4", true, {}, 0, false, false, "", true};
constexpr ContentKind kUnnamed{"", false, {kSevenZip, kUnar}, 2, false, false, "p7zip-full", false};
constexpr ContentKind kZstd{"ZSTD", true, {}, 0, false, false, "", true};

bool StartsWith(const uint8_t* head, size_t n, const char* magic, size_t len, size_t at = 0) {
  return n >= at + len && std::memcmp(head + at, magic, len) == 0;
}

// An ARC entry header: the mark, a method of ARC or PAK, and a name of
// printable characters ended within its 13 bytes.
bool IsArc(const uint8_t* head, size_t n) {
  if (n < 29 || head[0] != 0x1A || head[1] < 1 || head[1] > 11) return false;
  for (size_t i = 2; i < 15; ++i) {
    if (head[i] == 0) return i > 2;
    if (head[i] < 0x21 || head[i] > 0x7E) return false;
  }
  return false;
}

// An HA archive: the mark, a count of files, and the first file's method.
bool IsHa(const uint8_t* head, size_t n) {
  if (!StartsWith(head, n, "HA", 2) || n < 5 || (head[2] == 0 && head[3] == 0)) return false;
  const int method = head[4] & 0x0F;
  return (head[4] >> 4) == 2 && (method <= 2 || method >= 14);
}

// The header of an lzma stream (the format before xz), which has no mark:
// the usual properties byte, a dictionary of 4 KB to 1 GB of one of the
// sizes the compressors write, the length unknown or below 1 TB, and the
// zero byte every range-coded stream starts with.
bool IsLzma(const uint8_t* head, size_t n) {
  if (n < 14 || (head[0] != 0x5D && head[0] != 0x5E) || head[13] != 0) return false;
  const uint32_t dict = LeNumber(head + 1, 4);
  bool sized = false;
  for (int bits = 12; bits <= 30 && !sized; ++bits)
    sized = dict == uint32_t{1} << bits || dict == (uint32_t{3} << (bits - 1));
  bool unknown = true;
  uint64_t length = 0;
  for (int i = 12; i >= 5; --i) {
    unknown = unknown && head[i] == 0xFF;
    length = length << 8 | head[i];
  }
  return sized && (unknown || length < (uint64_t{1} << 40));
}

}  // namespace

const ContentKind& UnnamedKind() { return kUnnamed; }

const ContentKind* KindOfContent(const uint8_t* head, size_t n) {
  if (StartsWith(head, n, "PK\x03\x04", 4) || StartsWith(head, n, "PK\x05\x06", 4) ||
      StartsWith(head, n, "PK00PK\x03\x04", 8) || StartsWith(head, n, "PK\x07\x08PK\x03\x04", 8))
    return &kZip;
  if (StartsWith(head, n, "7z\xBC\xAF\x27\x1C", 6)) return &kSevenZ;
  if (StartsWith(head, n, "Rar!\x1A\x07", 6)) return &kRar;
  if (StartsWith(head, n, "RE~^", 4)) return &kOldRar;
  if (StartsWith(head, n, "MSCF\0\0\0\0", 8)) return &kCab;
  if (n >= 7 && head[2] == '-' && head[3] == 'l' && (head[4] == 'h' || head[4] == 'z') && head[6] == '-')
    return &kLha;
  if (n >= 4 && head[0] == 0x60 && head[1] == 0xEA && head[2] + 256 * head[3] <= 2600) return &kArjKind;
  if (StartsWith(head, n, "\xDC\xA7\xC4\xFD", 4, 20)) return &kZoo;
  if (StartsWith(head, n, "HLSQZ", 5)) return &kSqz;
  if (IsArc(head, n)) return &kArcKind;
  if (IsHa(head, n)) return &kHa;
  if (StartsWith(head, n, "ustar", 5, 257)) return &kTar;
  if (StartsWith(head, n, "\x1F\x8B", 2)) return &kGzip;
  if (StartsWith(head, n, "BZh", 3)) return &kBzip2;
  if (StartsWith(head, n,
                 "\xFD"
                 "7zXZ\0",
                 6))
    return &kXz;
  if (StartsWith(head, n, "\x28\xB5\x2F\xFD", 4)) return &kZstd;
  if (StartsWith(head, n, "LZIP", 4)) return &kLzip;
  if (StartsWith(head, n, "\x1F\x9D", 2)) return &kCompress;
  if (StartsWith(head, n, "\x04\x22\x4D\x18", 4)) return &kLz4;
  if (IsLzma(head, n)) return &kLzma;
  return nullptr;
}

}  // namespace archives::internal
