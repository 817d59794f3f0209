#pragma once
// The block-letter logo ZUB of both programs' closing and title screens:
// lines 3-12, columns 22-58, one bright colour per line on blue.
#include "console/console.h"

void DrawLogo(const Console& console);
