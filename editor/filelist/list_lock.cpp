// Taking the advisory lock on the directory of an area's list.
#include "editor/filelist/list_lock.h"

#include "editor/filelist/file_list.h"
#include "platform/lists/lists.h"

uint16_t LockList(ListLock& lock, std::string_view listDir) {
  return lists::LockListDirectory(lock.file, ListPathOf(listDir));
}
