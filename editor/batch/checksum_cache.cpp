// The checksum cache file: reading it back (its text is untrusted) and
// replacing it whole.
#include "editor/batch/checksum_cache.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "common/text.h"
#include "platform/dos/dos.h"

namespace {

constexpr std::string_view kHeader = "zub checksums 1";

// The fields of a line, split at tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  // There is always at least one field: an empty line gives one empty field, and two tabs in a row
  // give an empty one between them.
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

template <typename T>
bool Number(std::string_view s, T& value) {
  // The whole field must be the number: "12x" fails because the parse stops before its end, and a
  // value too large for T fails through ec.
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// Small letters only, as ChecksumCacheText writes them; a digest in capitals makes its line
// unusable.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Digest(std::string_view hex, dos::Sha256& digest) {
  // The length check keeps both indices below inside `hex`. The pair "3f" gives 3 * 16 + 15 = 63.
  // A bad digit leaves `digest` partly filled, so the caller must drop it on false.
  if (hex.size() != digest.size() * 2) return false;
  for (size_t i = 0; i < digest.size(); ++i) {
    const int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    digest[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return true;
}

// Nothing is put between the two parts, so systemDir has to end in its separator.
Text<255> CachePath(std::string_view systemDir) {
  Text<255> path{systemDir};
  path.Append(kChecksumCacheName);
  return path;
}

}  // namespace

ChecksumCache ParseChecksumCache(std::string_view text) {
  ChecksumCache cache;
  // Without this exact first line the cache is empty, and FindDupes then reads the files it
  // compares afresh.
  if (!text.starts_with(std::string(kHeader) + "\n")) return cache;
  text.remove_prefix(kHeader.size() + 1);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // A last line without its line end was cut short.
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::vector<std::string_view> f = Fields(line);
    CachedSum sum;
    // The field count is tested first, since f[0] to f[5] are only there when it holds. A bad line
    // costs just its own entry, and the loop goes on with the next.
    if (f.size() != 6 || !Digest(f[0], sum.Digest) || !Number(f[1], sum.Stamp.size) || sum.Stamp.size < 0 ||
        !Number(f[2], sum.Stamp.mtimeNs) || !Number(f[3], sum.Stamp.dev) || !Number(f[4], sum.Stamp.ino) ||
        f[5].empty())
      continue;
    // When a path stands on two lines, the later one wins.
    cache.insert_or_assign(std::string(f[5]), sum);
  }
  return cache;
}

std::string ChecksumCacheText(const ChecksumCache& cache) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(kHeader);
  text.push_back('\n');
  for (const auto& [path, sum] : cache) {
    // A path holding a tab or a line end could not be read back.
    if (path.find_first_of("\t\n") != std::string::npos) continue;
    // High half first, as Digest reads it: 63 is written "3f".
    for (const uint8_t b : sum.Digest) {
      text.push_back(kHex[b >> 4]);
      text.push_back(kHex[b & 15]);
    }
    text += "\t" + std::to_string(sum.Stamp.size) + "\t" + std::to_string(sum.Stamp.mtimeNs) + "\t" +
            std::to_string(sum.Stamp.dev) + "\t" + std::to_string(sum.Stamp.ino) + "\t" + path + "\n";
  }
  return text;
}

ChecksumCache ReadChecksumCache(std::string_view systemDir) {
  std::string bytes;
  if (!dos::ReadAllBytes(CachePath(systemDir).View(), bytes)) return {};
  return ParseChecksumCache(bytes);
}

uint16_t WriteChecksumCache(std::string_view systemDir, const ChecksumCache& cache) {
  dos::File f;
  const Text<255> path = CachePath(systemDir);
  // The text goes to `f` in one write; a failed write abandons the file rather than closing it, so
  // a partial text does not take the old cache's place. The status of Close is passed on, because
  // the replacement can still fail there.
  if (const uint16_t s = dos::TextCreate(f, path.View()); s != dos::kOk) return s;
  const uint16_t written = dos::TextWrite(f, ChecksumCacheText(cache));
  if (written != dos::kOk) {
    dos::Abandon(f);
    return written;
  }
  return dos::Close(f);
}

std::optional<dos::Sha256> CachedDigest(const ChecksumCache& cache, std::string_view path,
                                        const dos::FileStamp& stamp) {
  const auto it = cache.find(path);
  // A stamp that differs at all counts as no entry, so the caller computes the digest again.
  if (it == cache.end() || it->second.Stamp != stamp) return std::nullopt;
  return it->second.Digest;
}
