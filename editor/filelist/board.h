#pragma once
// The board being kept: its settings, its system directory, its file areas,
// the banner every screen shows and the instant zub started. Made by the
// start-up and passed by reference to whatever reads it.
#include <cstdint>
#include <vector>

#include "common/date_time.h"
#include "common/settings.h"
#include "common/text.h"
#include "editor/filelist/ignore_patterns.h"
#include "platform/charset/code_page.h"

// Every area of the catalogue has a slot; the count is 16 bits.
constexpr int kMaxAreas = 32767;
// A directory as long as a path: cut shorter, it would name another one.
constexpr int kAreaDirMax = 80;

struct AreaSlot {
  Text<40> Name;
  Text<kAreaDirMax> ListDir;  // ends in "\"
  Text<kAreaDirMax> FileDir;  // ends in "\"
};

struct AreaTableRecord {
  std::vector<AreaSlot> Slot = std::vector<AreaSlot>(1);  // 1..Count; slot 0 is none
  int16_t Count = 0;
  // A new last slot, empty.
  AreaSlot& Add() {
    ++Count;
    Slot.resize(static_cast<size_t>(Count) + 1);
    return Slot[static_cast<size_t>(Count)];
  }
};

// The settings of zub.conf (zub_conf.h), each at its built-in value until
// the file gives another.
struct BoardOptions {
  bool LongNames = false;  // long-names: every regular file is a file of its area
  IgnorePatterns Ignore;   // ignore, ignore.AREA: files never listed as new
};

struct Board {
  Settings ZubSettings{};  // read once at start-up
  BoardOptions Options;    // zub.conf, read once at start-up
  Text<80> SystemDir;      // "RA=" directory, ending in "\"; empty: current
  AreaTableRecord AreaTable;
  Text<80> BannerText;  // line 1 of every screen
  DateTime StartStamp;  // the instant zub started
  uint32_t StartStampPacked = 0;
  // The code page of the board's lists, comment lines, FILE_ID.DIZ texts and
  // area names: how their bytes are shown, found and typed. 437 until the
  // settings file's code-page gives another (set before the screen opens).
  charset::CodePage TextPage;
};

// Takes the start stamp from the system clock, as a date and packed.
void TakeStartStamp(Board& board);
// Reads the command line's parameters: "RA=" (any letter case, blanks left
// out) sets the system directory, the last one wins; others are no concern
// of the board.
void ReadCommandLine(Board& board);
