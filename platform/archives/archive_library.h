#pragma once
// Reading a member through libarchive, in this process: nothing extracted,
// the data passed on the way skipped where the format allows, else decoded
// and counted, under the read's watch.
#include <string_view>

#include "platform/archives/archive_kind.h"
#include "platform/archives/archive_watch.h"
#include "platform/archives/archives.h"

namespace archives::internal {

struct LibraryRead {
  ArchiveReason reason = ArchiveReason::kFound;
  int len = 0;
  // libarchive knows the archive but not a method or feature the chosen
  // member needs (or, with kNotArchive, knows no such kind): an archiver
  // may read it.
  bool unsupported = false;
};

// The archive open at fd, read from its start; kind: what its content says
// it is, or null. A kind that ends with a zero byte has it taken as there
// when the file ends without it. A compressed stream this process decodes
// (kind->stream) goes through the decoder to the tar reader alone, so a
// member decoded whole before a cut is read.
LibraryRead ReadWithLibrary(int fd, const ContentKind* kind, const std::string_view* names, int nameCount,
                            char* out, int max, ReadWatch& watch);

}  // namespace archives::internal
