#pragma once
// Lines appended at the end of an area's list: a file moved into the area,
// and the files the batch mode adds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lists/lists.h"

// Appends the lines (a file's line and its continuation lines, each without
// its line end) to the list at listPath, found by its name at this moment
// (lists::AppendListLines): whole and in one write after whatever other
// programs appended, before a Ctrl-Z and all that follows it, ending as the
// list's lines end, and synced; a list is made when there is none. Any
// status but kOk leaves none of the lines in the list; kListFull when the
// list would hold more lines than a list may; lists::kListBusy when another
// program held it open for writing until `wait` gave up. A list made takes
// the permission bits newListMode when it is not -1 (lists::NewList).
uint16_t AppendToList(std::string_view listPath, const std::vector<std::string>& lines,
                      const lists::ListWait& wait = lists::WaitUpToLimit, int newListMode = -1);
