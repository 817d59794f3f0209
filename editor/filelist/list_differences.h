#pragma once
// Where an area's list and its file directory differ, read from the list as
// LoadList made it: the batch mode's check, and the files its add lists.
#include <cstdint>
#include <vector>

#include "editor/filelist/file_list.h"

struct ListDifferences {
  // Entries of the list's file lines whose file is not there (as the load
  // marks them missing: a read-only file and a directory are not files of
  // the area), in list order.
  std::vector<int32_t> Missing;
  // Entries of the files found that the list does not name, in the order
  // found (the load never takes a list file for one).
  std::vector<int32_t> Unlisted;
};

ListDifferences DifferencesOf(const AreaList& list);
