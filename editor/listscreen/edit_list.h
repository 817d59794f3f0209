#pragma once
// The edit loop: returns the key that ended it, Esc (27) or F1 (187).
#include <cstdint>

extern int32_t TagCount;

uint8_t EditList();
