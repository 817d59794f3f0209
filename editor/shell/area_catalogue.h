#pragma once
// The catalogue of file areas (FILES.RA or FLSEARCH.CTL) and the choosers.
#include <cstdint>

#include "common/text.h"

constexpr int kMaxAreas = 100;
// A directory as long as a path: cut shorter, it would name another one.
constexpr int kAreaDirMax = 80;

struct AreaSlot {
  Text<40> Name;
  Text<kAreaDirMax> ListDir;  // ends in "\"
  Text<kAreaDirMax> FileDir;  // ends in "\"
};

struct AreaTableRecord {
  AreaSlot Slot[kMaxAreas + 1];  // 1..100
  int16_t Count;
};
extern AreaTableRecord AreaTable;

void BuildAreaTable();
// Sets the current file and list directories, or ends the program on Esc.
void ChooseArea();
// The move command's chooser: returns the slot picked whose file directory
// followed by `name` differs from `sourcePath`; 0 when no area can take it.
int16_t ChooseMoveTarget(std::string_view name, std::string_view sourcePath);
