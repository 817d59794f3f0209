#pragma once
// The lock of an area's list: held by zub while the area is open, and by
// the batch mode while it adds to the list, so that no two of them change
// one list at a time. An advisory lock on the directory where the list
// really lies (lists linked to one shared list are one), so it holds while
// the list is replaced by a new file.
#include <cstdint>
#include <string_view>

#include "platform/dos/dos.h"

// Held while it lives.
struct ListLock {
  dos::File file;
  ListLock() = default;
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;
  ~ListLock() { dos::Close(file); }
};

// Takes the lock of the list in listDir (the directory itself while there
// is no list yet): kLockViolation when another holder has it. Any other
// status (a file system without locks) stops no one.
uint16_t LockList(ListLock& lock, std::string_view listDir);
