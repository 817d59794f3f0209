#pragma once
// Finding a text in every area at once: the files whose name, description
// or continuation lines hold it, in each area's list and directory, letters
// of either case alike (as FindEntry). The lists are read only: nothing is
// written or locked.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/date_time.h"
#include "common/text.h"
#include "editor/filelist/board.h"
#include "editor/filelist/entry_name.h"

struct BoardMatch {
  int Slot = 0;       // the area
  int32_t Entry = 0;  // the file's entry in the area's list as loaded
  NameText Name;
  Text<47> Description;   // its first line
  bool Missing = false;   // listed, not on disk
  bool Unlisted = false;  // on disk, not listed
};

// The matches of every area in catalogue order, each file once, its entries
// in list order. An area whose list cannot be read has none. The files
// `ignore` keeps out of an area's list are none of its files.
std::vector<BoardMatch> FindInBoard(const AreaTableRecord& table, std::string_view part,
                                    const DateTime& stamp, const IgnorePatterns& ignore = {});

// The first match after the one in area `slot` at entry `entry` (in that
// order), going round past the last; -1 when there is none.
int NextMatch(const std::vector<BoardMatch>& matches, int slot, int32_t entry);
