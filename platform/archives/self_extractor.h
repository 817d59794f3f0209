#pragma once
// Self-extracting archives: a program (a DOS one, MZ, or the ELF one that
// arj makes on Linux) with the archive after it. The kind is found by the
// archive's own header behind the program.
#include <cstdint>

#include "platform/archives/archive_kind.h"

namespace archives::internal {

// How far behind its start a self-extractor's archive is looked for: the
// stubs of ARJ, ZIP, LHA, RAR and 7z are far smaller.
constexpr int64_t kStubSearch = int64_t{1} << 20;

// The kind of the archive behind the program in the file open at fd, or
// null when the file is no program or none is found.
const ContentKind* KindBehindStub(int fd);

}  // namespace archives::internal
