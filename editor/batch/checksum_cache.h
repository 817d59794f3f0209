#pragma once
// The checksum cache of zub --dupes: the SHA-256 of each file read, with the
// stamp (size, modification time, device, inode) it had then, so the next
// run reads only the files that changed. It lives in the system directory
// as zub.sum, a text of one file a line, and is replaced whole (written
// under a temporary name and renamed) so a kill leaves the old one.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/file_digest.h"

constexpr std::string_view kChecksumCacheName = "zub.sum";

struct CachedSum {
  dos::FileStamp Stamp;
  dos::Sha256 Digest{};
  bool operator==(const CachedSum&) const = default;
};

// By the file's DOS path, as the areas reach it.
using ChecksumCache = std::map<std::string, CachedSum, std::less<>>;

// The entries of a cache file's text; lines that are not whole, well-formed
// entries (a file from another program, one cut short) are passed over.
ChecksumCache ParseChecksumCache(std::string_view text);
// The text of the cache, as ParseChecksumCache reads it back.
std::string ChecksumCacheText(const ChecksumCache& cache);

// The cache of the system directory; empty when there is none or it cannot
// be read.
ChecksumCache ReadChecksumCache(std::string_view systemDir);
// Replaces the cache file whole; the DOS status of the write (kOk).
uint16_t WriteChecksumCache(std::string_view systemDir, const ChecksumCache& cache);

// The digest cached for the path when the stamp still matches.
std::optional<dos::Sha256> CachedDigest(const ChecksumCache& cache, std::string_view path,
                                        const dos::FileStamp& stamp);
