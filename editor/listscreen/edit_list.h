#pragma once
// The edit loop: returns the key that ended it, Esc or F1.
#include <cstdint>

#include "console/key.h"

extern int32_t TagCount;

Key EditList();
