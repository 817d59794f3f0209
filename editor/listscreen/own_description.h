#pragma once
// Ctrl-G: the description a file carries in itself. A GIF picture's size goes
// before its description; an archive's own FILE_ID.DIZ, else DESC.SDI,
// becomes its description and its continuation lines.
#include <cstdint>

// The file whose continuation line entry i is, else i itself.
int32_t FileOfEntry(int32_t i);

// Ctrl-G on entry `file`. A comment line or a missing file is left alone. A
// file that is no GIF picture and no archive with a description that can be
// read changes nothing and beeps. Returns how many tagged entries left the
// list with the continuation lines replaced.
int32_t OwnDescription(int32_t file);
