#include "editor/filelist/list_append.h"

uint16_t OpenListForAppending(dos::File& list, std::string_view listPath) {
  const uint16_t status = dos::TextOpenAppend(list, listPath);
  if (status != dos::kFileNotFound) return status;
  if (const uint16_t created = dos::TextCreate(list, listPath); created != dos::kOk) return created;
  if (const uint16_t closed = dos::Close(list); closed != dos::kOk) return closed;
  return dos::TextOpenAppend(list, listPath);
}

uint16_t AppendListLines(dos::File& list, const std::vector<std::string>& lines) {
  uint16_t status = dos::kOk;
  for (const std::string& line : lines) {
    status = dos::TextWriteLine(list, line);
    if (status != dos::kOk) break;
  }
  // The flush also cuts back what a failed write left of these lines.
  const uint16_t flushed = dos::TextFlush(list);
  return status != dos::kOk ? status : flushed;
}
