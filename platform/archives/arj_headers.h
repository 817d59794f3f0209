#pragma once
// The members of an ARJ archive read from its own headers, in this process:
// what `arj v` would list, without starting it.
#include <string>
#include <vector>

#include "platform/archives/archive_watch.h"
#include "platform/archives/tool_listing.h"

namespace archives::internal {

// The members of the ARJ archive at `path`, which starts with its main
// header. False when a header is damaged, cut or not where the one before
// says, or a name holds a "\": then arj's own listing is the one to go by.
bool ListArjHeaders(const std::string& path, ReadWatch& watch, std::vector<ListedMember>& members);

}  // namespace archives::internal
