#pragma once
// What one commit has decided, once its questions are answered: the files
// that move and the area each goes to, the files purged (answered Y) and
// the files stamped, each in list order by entry number. A plain value:
// the commit fills it and carries it out; a test can build and read one.
#include <cstdint>
#include <vector>

struct PlannedMove {
  int32_t Entry = 0;
  int16_t Area = 0;  // a slot of the board's area table
  bool operator==(const PlannedMove&) const = default;
};

struct CommitPlan {
  std::vector<PlannedMove> Moves;
  std::vector<int32_t> Purges;
  std::vector<int32_t> Stamps;
  bool operator==(const CommitPlan&) const = default;
};
