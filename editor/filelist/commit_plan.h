#pragma once
// What one commit has decided and what it has under way: the moves with
// their areas and the purges answered Y, in list order; the destination
// lists the moves append to; the directories they changed; the areas of
// refused moves; and the lines moves put into this area's own list.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "common/text.h"

struct PlannedMove {
  int32_t Entry;
  int16_t Area;
};

// A destination list the moves of this commit append to; each move's lines
// go in by the list's name, whole and synced (AppendToList).
struct DestinationList {
  Text<255> Path;
  bool Own = false;  // this area's own list (an area sharing it)
};

struct CommitPlan {
  std::vector<PlannedMove> Moves;
  std::vector<int32_t> Purges;
  std::deque<DestinationList> DestLists;
  // The directories the moves changed, synced once each at the end.
  std::deque<Text<80>> ChangedDirs;
  // The areas of moves refused at their chooser: a killed run may have left
  // a temporary there (a list being written anew) that no move of this
  // commit clears.
  std::deque<int16_t> RefusedAreas;
  // Lines moves appended to this area's own list (an area sharing it), so
  // that the rewrite keeps them.
  std::vector<std::string> OwnLines;
  bool MoveFailed = false;
};
