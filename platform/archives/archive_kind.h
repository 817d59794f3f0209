#pragma once
// The kinds of archive known from their first bytes, and for each whether
// libarchive reads it and which archivers do.
#include <cstddef>
#include <cstdint>

namespace archives::internal {

// A compressed stream this process decodes itself.
enum class StreamKind : uint8_t { kNone, kGzip, kXz, kLzma, kLzip };

enum class Tool : uint8_t { kUnar, kArj, kNomarch, kArc, kSevenZip, kUnzip };

struct ContentKind {
  const char* name;  // "ZIP", "ARJ", ...
  bool library;      // libarchive reads it
  // The archivers that read it, fastest first: each installed one is tried
  // in turn until one reads the member.
  Tool tools[4];
  int toolCount;
  bool crc16;           // its members carry a CRC-16 (else a CRC-32)
  bool zeroEnd;         // a zero byte ends it, which a cut archive lacks
  const char* package;  // the Debian package that brings the first archiver; empty when none
  bool compressor;      // a compressed stream, which holds an archive or one file
  // A stream decoded in this process for libarchive's tar reader, not by its
  // own filter.
  StreamKind stream = StreamKind::kNone;
};

// The bytes looked at.
constexpr size_t kHeadBytes = 512 + 8;

// The kind of a file starting with these bytes (n of them), or null.
const ContentKind* KindOfContent(const uint8_t* head, size_t n);
// For an archive libarchive knows by other marks (a self-extractor) but
// cannot unpack: the archivers that read most kinds.
const ContentKind& UnnamedKind();

}  // namespace archives::internal
