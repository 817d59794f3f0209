#pragma once
// What a list that --add makes for an area without one takes from the
// board: the name and the permission bits of the board's other lists.
#include <string>

#include "editor/filelist/board.h"
#include "editor/filelist/file_list.h"

struct NewListForm {
  std::string Name;  // "FILES.BBS" or "files.bbs", as the board writes it
  int Mode = -1;     // the permission bits of another list; -1: none found
};

// The first other area's list that is there gives its name on disk and its
// permission bits. Without one, the name is FILES.BBS when the names of
// the files found in `list` are all in capitals, else files.bbs.
NewListForm NewListFormOf(const Board& board, const AreaList& list);
