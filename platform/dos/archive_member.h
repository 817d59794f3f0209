#pragma once
// Reading one member of an archive file into memory, without extracting
// anything to disk. The archive's kind is known from its content: ZIP, LHA,
// RAR, 7z, CAB, and tar plain or compressed (gzip, bzip2, xz, lzma, compress,
// zstd, lz4).
#include <cstdint>
#include <string_view>

namespace dos {

// Looks in the archive at `path` for a regular member whose last path
// component is one of names[0, nameCount), regardless of letter case. An
// earlier name wins over a later one; for one name, a member in the archive's
// top folder wins over one further down. Reads the first `max` bytes of the
// chosen member (fewer when it is shorter) into out and sets len.
//
// Statuses: kOk; kFileNotFound when no member has such a name; kDiskReadError
// when the file is no archive of a known kind, is damaged or truncated before
// the chosen member is read whole (up to max), is encrypted, or holds more
// members or more data to pass than a reader should spend time on; the open
// statuses of the file itself.
uint16_t ReadArchiveMember(std::string_view path, const std::string_view* names, int nameCount, char* out,
                           int max, int& len);

}  // namespace dos
