#pragma once
// Rearranging the list: the block move of the tagged files behind a file,
// and a new comment line.
#include <cstdint>

#include "common/date_time.h"
#include "editor/filelist/entry_order.h"
#include "editor/filelist/file_list.h"

// Puts every tagged file (with its continuation lines) directly after the
// lines of the file at entry `at` (or the file whose continuation line it
// is), which never moves itself; clears every tag. Returns the order it put
// the entries in.
EntryOrder MoveTaggedBehind(AreaList& list, int32_t at);

// Inserts a comment line "-" as entry `at`. It keeps the date of the entry
// it pushes down; the first entry of an empty list gets `stamp`. Called
// only when the list has room for one more entry.
void InsertCommentLine(AreaList& list, int32_t at, const DateTime& stamp);
