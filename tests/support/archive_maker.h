#pragma once
// Archives made in memory with libarchive's writer, for the tests and the
// fuzz seeds.
#include <string>
#include <vector>

// Lha (level 0, stored), Cab (stored) and Rar (version 4, stored) are laid
// out here byte by byte, as the library cannot write them; they take plain
// file members only. GzipFile is one member's data gzip-compressed, no
// archive around it.
enum class ArchiveKind {
  Zip,
  ZipStored,
  SevenZip,
  Tar,
  TarGzip,
  TarBzip2,
  TarXz,
  TarZstd,
  Lha,
  Cab,
  Rar,
  TarLzip,
  GzipFile
};

struct ArchiveMember {
  std::string path;  // "FILE_ID.DIZ", "DOCS/README.TXT"; a path ending in "/" is a folder
  std::string data;
};

// The bytes of an archive of these members, in this order.
std::string MakeArchive(ArchiveKind kind, const std::vector<ArchiveMember>& members);
// A ZIP whose members are encrypted with the passphrase "secret" (empty when
// the library cannot encrypt).
std::string MakeEncryptedZip(const std::vector<ArchiveMember>& members);
// An archive of one zero-filled member of `size` bytes, named BIG.DAT and
// written in blocks, then the members (compressed at the fastest level).
std::string MakeArchiveAfterLargeMember(ArchiveKind kind, long long size,
                                        const std::vector<ArchiveMember>& members);
// Small archives of each kind the writer makes, each with a description
// inside: the seeds of the fuzz corpus.
struct SeedArchive {
  std::string name;
  std::string bytes;
};
std::vector<SeedArchive> SeedArchives();
