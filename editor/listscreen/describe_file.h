#pragma once
// Ctrl-G on the screen: the file describes itself. A read that takes more
// than a moment shows on line 2 how far it has come, and Esc stops it; when
// no description comes, line 2 says why.
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "editor/listscreen/list_screen.h"
#include "platform/archives/archives.h"

// Ctrl-G on entry `at`; the cursor is left on its file.
void DescribeFromFile(ListScreen& screen, int32_t at);

// Why no description came from the file of this name, as line 2 says it
// (empty: it came).
Text<80> NoDescriptionText(std::string_view name, const archives::ArchiveRead& read);
