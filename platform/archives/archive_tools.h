#pragma once
// Reading a member through the archivers installed on the machine, one after
// the other: for each, its listing first, to choose the member as the reader in this process does,
// then that member alone, to standard output where the archiver can write
// there, else into a scratch directory of zub's own.
#include <string>
#include <string_view>
#include <vector>

#include "platform/archives/archive_kind.h"
#include "platform/archives/archive_watch.h"
#include "platform/archives/archives.h"

namespace archives::internal {

struct ToolRequest {
  std::string archive;                // an absolute path
  const ContentKind* kind = nullptr;  // its kind
  // An ARJ volume set: every volume, the first one (archive) first; else empty.
  std::vector<std::string> volumes;
  bool atStart = true;  // the archive starts the file (no self-extractor's program before it)
};

// Reads through each of the kind's archivers found in options.toolDirs in
// turn, fastest first, until one reads the member or gives a reason every
// other would give too; else the most telling failure. `tried` counts the
// archivers run; with none, kNeedsTool (or kNoTool).
ArchiveRead ReadWithTools(const ToolRequest& request, const std::string_view* names, int nameCount, char* out,
                          int max, const ArchiveReadOptions& options, ReadWatch& watch, int& tried);

}  // namespace archives::internal
