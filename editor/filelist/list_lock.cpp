#include "editor/filelist/list_lock.h"

#include "editor/filelist/file_list.h"

uint16_t LockList(ListLock& lock, std::string_view listDir) {
  const uint16_t status = dos::LockListDirectory(lock.file, ListPathOf(listDir));
  if (status != dos::kFileNotFound) return status;
  return dos::LockDirectory(lock.file, listDir);
}
