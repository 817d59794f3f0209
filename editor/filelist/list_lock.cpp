#include "editor/filelist/list_lock.h"

#include "editor/filelist/file_list.h"

uint16_t LockList(ListLock& lock, std::string_view listDir) {
  return dos::LockListDirectory(lock.file, ListPathOf(listDir));
}
