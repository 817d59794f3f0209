#include "editor/filelist/list_append.h"

#include "platform/dos/dos.h"

uint16_t AppendToList(std::string_view listPath, const std::vector<std::string>& lines) {
  dos::ListWriteReport report;
  return dos::AppendListLines(listPath, lines, report);
}
