#pragma once
// Why a move of a commit did not happen: what the area chooser tells the
// sysop after the save.
#include <cstdint>

#include "common/text.h"
#include "editor/filelist/entry_name.h"

struct MoveTrouble {
  enum class Kind : uint8_t {
    NoArea,           // no other area can take the file
    Exists,           // the destination holds a file of that name (any letter case)
    ListFull,         // the destination list would grow past the most lines a list may hold
    Link,             // a link cannot be moved to another file system
    CopyFailed,       // the file could not be moved or copied there (Status)
    ListNotWritten,   // its lines could not go into the destination list (Status); the file came back
    SourceNotErased,  // copied and listed there, but its source here could not be deleted
  };
  Kind What = Kind::NoArea;
  NameText Name;      // the file's name
  Text<40> AreaName;  // the destination area, when there is one
  uint16_t Status = 0;
  bool operator==(const MoveTrouble&) const = default;
};
