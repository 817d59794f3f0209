#pragma once
#include <cstdint>

extern char SortMode;  // 'N', 'F' or 'D'

void SortList(int16_t& key);
// Sorts entries lo..hi (1-based) by SortMode; nothing when lo > hi.
void SortRun(int32_t lo, int32_t hi);
