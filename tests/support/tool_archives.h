#pragma once
// Archives made by the real archivers on the machine, and the byte-level
// changes the tests make to them.
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/archive_maker.h"

enum class ToolArchive {
  ArjMethod1,     // arj a -m1
  ArjMethod4,     // arj a -m4
  ArjGarbled,     // arj a -g (encrypted with a password)
  Arc,            // arc a (it chooses the method and sorts the members)
  ZipDeflate64,   // 7z a -tzip -mm=Deflate64
  SevenZipArm64,  // 7z a -mf=ARM64 (a filter libarchive lacks)
};

// The program that makes the kind ("arj", "arc", "7z").
const char* MakerOf(ToolArchive kind);
// Whether the program is installed where zub looks for archivers.
bool Installed(const char* program);

// The bytes of an archive of these members, in this order, made by the
// archiver in a temporary directory; empty when it failed. Member paths may
// hold folders ("SUB/FILE_ID.DIZ") and start with "-".
std::string MakeToolArchive(ToolArchive kind, const std::vector<ArchiveMember>& members);

// A volume set made by arj (arj a -v: X.ARJ, X.A01, ...) or zip (zip -s:
// X.Z01, X.Z02, ..., X.ZIP) of parts of `partKb` KB: each part's extension
// in upper case (".ARJ", ".A01", ".Z01", ".ZIP") and bytes, the first part
// first; empty when the archiver failed.
struct ArchivePart {
  std::string ext;
  std::string bytes;
};
std::vector<ArchivePart> MakeVolumeSet(bool arj, const std::vector<ArchiveMember>& members, int partKb);

// The members of an ARJ archive, in order: where each header starts, its
// name, compression method and data.
struct ArjMember {
  size_t header;
  std::string name;
  int method;
  size_t dataAt, dataSize;
};
std::vector<ArjMember> ArjMembers(const std::string& arj);
// The archive with one member's name replaced by another of the same length,
// the header's CRC made right again.
std::string RenameArjMember(std::string arj, std::string_view from, std::string_view to);
// The compression method of a ZIP's member as its local header gives it, or
// -1 when there is no such member.
int ZipMethodOf(const std::string& zip, std::string_view name);
// The ZIP with the compression method of its member `name` set to `method`,
// in its local header and in the central directory.
std::string SetZipMethod(std::string zip, std::string_view name, int method);

// Text that compresses well, of about `bytes` bytes, and bytes that do not.
std::string CompressibleText(size_t bytes);
std::string NoiseBytes(size_t bytes, unsigned seed);
