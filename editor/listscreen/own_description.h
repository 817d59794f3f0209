#pragma once
// Ctrl-G: the description a file carries in itself. A GIF picture's size goes
// before its description; an archive's own FILE_ID.DIZ, else DESC.SDI,
// becomes its description and its continuation lines.
#include <cstdint>

// Ctrl-G on entry i, or on the file whose continuation line entry i is. A
// comment line or a missing file is left alone. A file that is no GIF
// picture and no archive with a description that can be read changes
// nothing and beeps. Returns the file's entry.
int32_t OwnDescription(int32_t i);
