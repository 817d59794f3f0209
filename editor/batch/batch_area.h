#pragma once
// What the batch commands share about an area: its list loaded read-only,
// the words for a DOS status in their messages, and the message line.
#include <cstdint>
#include <cstdio>
#include <string>

#include "editor/filelist/board.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/load_list.h"

// The DOS status in words: "not found", "access denied", ...
std::string StatusText(uint16_t status);

// "zub: AREA: what" on `err`, the area's name in UTF-8.
void SayAboutArea(std::FILE* err, const Board& board, const AreaSlot& area, const std::string& what);

// The list of the area in this slot as LoadList makes it, zub.conf's ignore
// patterns for it applied (a list file that does not exist reads as empty
// and is not made; nothing is written or locked); false with the reason, in
// the words of the error output, when it could not be had. `takes` as
// LoadList's.
bool LoadAreaList(const Board& board, int slot, AreaList& list, std::string& problem,
                  const LoadTakes& takes = {});
