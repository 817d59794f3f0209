// Appending lines at the end of an area's list file.
#include "editor/filelist/list_append.h"

#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

uint16_t AppendToList(std::string_view listPath, const std::vector<std::string>& lines,
                      const lists::ListWait& wait, int newListMode) {
  lists::ListWriteReport report;
  return lists::AppendListLines(listPath, lines, report, wait, lists::NewList{newListMode});
}
