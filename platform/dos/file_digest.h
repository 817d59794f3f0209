#pragma once
// What identifies a file's content without reading it (size, modification
// time, device and inode), and the SHA-256 of its bytes, for the checks of
// files that stand twice on the board.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct FileStamp {
  int64_t size = 0;
  int64_t mtimeNs = 0;  // nanoseconds since the epoch
  uint64_t dev = 0;
  uint64_t ino = 0;
  bool operator==(const FileStamp&) const = default;
};

using Sha256 = std::array<uint8_t, 32>;

// The stamp of the plain file at the DOS path, through a link; kOk, or the
// status an open for reading would give (2, 3, 5, kNotRegularFile, ...).
uint16_t StampOf(std::string_view path, FileStamp& stamp);

// The stamps of the named files of the directory (a DOS path ending in
// "\\"), each taken as StampOf takes it, from the open directory: one
// stat a file, no walk of its path. `statuses` holds each name's status;
// the call's own status says whether the directory could be opened.
uint16_t StampsIn(std::string_view dir, const std::vector<std::string>& names, std::vector<FileStamp>& stamps,
                  std::vector<uint16_t>& statuses);

// The SHA-256 of the file's bytes and its stamp as it was while they were
// read; kOk, or the status of the open or the read that failed. A file
// changed during the read (its size or time moved) gives kReadFault.
uint16_t DigestOf(std::string_view path, Sha256& digest, FileStamp& stamp);

}  // namespace dos
