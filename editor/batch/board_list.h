#pragma once
// zub --list: one text of every area's list, as a BBS's all-files or
// new-files list reads: a header per area (its name, how many files, their
// total size), then each file's line with its date and size and its
// continuation lines. Files not on disk are left out.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/filelist/board.h"

struct BoardListRequest {
  std::string Since;  // YYYY-MM-DD: only the files dated that day or later; empty: all
  bool Utf8 = false;  // else the bytes of the lists as they stand (the board's code page)
};

// Writes the list of the areas in `slots` to `out`; problems to `err` as
// "zub: AREA: ...". The exit code: 0, or 2 when an area could not be read
// or the output not written.
int PrintBoardList(const Board& board, const std::vector<int>& slots, const BoardListRequest& request,
                   std::FILE* out, std::FILE* err);
