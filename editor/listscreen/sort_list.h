#pragma once
#include <cstdint>

extern char SortMode;  // 'N', 'F' or 'D'

void SortList(int16_t& key);
void SortRun(int16_t lo, int16_t hi);
