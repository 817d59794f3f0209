#pragma once
#include <cstdint>

#include "console/key.h"

extern char SortMode;  // 'N', 'F' or 'D'

void SortList(Key& key);
// Sorts entries lo..hi (1-based) by SortMode; nothing when lo > hi.
void SortRun(int32_t lo, int32_t hi);
