#pragma once
// Reading a member through an archiver installed on the machine: its
// listing first, to choose the member as the reader in this process does,
// then that member alone, to standard output where the archiver can write
// there, else into a scratch directory of zub's own.
#include <string>
#include <string_view>

#include "platform/archives/archive_kind.h"
#include "platform/archives/archive_watch.h"
#include "platform/archives/archives.h"

namespace archives::internal {

// Reads through the first of the kind's archivers found in options.toolDirs;
// kNeedsTool (or kNoTool) when none is. `archive` is an absolute path.
ArchiveRead ReadWithTool(const std::string& archive, const ContentKind& kind, const std::string_view* names,
                         int nameCount, char* out, int max, const ArchiveReadOptions& options,
                         ReadWatch& watch);

}  // namespace archives::internal
