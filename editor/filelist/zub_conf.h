#pragma once
// zub.conf, the settings file beside zub.key in the system directory: the
// settings the 57-byte record cannot hold, each read into the board's
// options. An unknown name or a bad value is an error naming the line.
#include <string>
#include <string_view>

#include "common/conf_text.h"
#include "editor/filelist/board.h"

constexpr std::string_view kZubConfName = "zub.conf";

// How the read went: read (or no file: the built-in values stay), or an
// error in `error` (Line 0: the file could not be read at all).
enum class ZubConfRead { Read, Absent, Error };

// Reads the system directory's zub.conf into options.
ZubConfRead ReadZubConf(std::string_view systemDir, BoardOptions& options, ConfError& error);
// The same over a text already read.
bool ZubConfOfText(std::string_view text, BoardOptions& options, ConfError& error);

// "zub.conf:LINE: TEXT" (no line number for Line 0).
std::string ZubConfMessage(const ConfError& error);
