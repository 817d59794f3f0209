// File utilities: existence, size and the extension test.
#include "common/file_utils.h"

#include "common/text.h"
#include "platform/dos/dos.h"

bool FileExists(std::string_view path) {
  dos::SearchRec rec;
  const bool found = dos::FindFirst(path, dos::kAnyFile, rec) == dos::kOk;
  dos::FindClose(rec);
  return found;
}

int32_t FileSizeOf(std::string_view path) {
  dos::File f;
  if (dos::RecordOpen(f, path, 1, dos::OpenMode::Read) != dos::kOk) return -1;
  int32_t size = -1;
  if (dos::RecordFileSize(f, size) != dos::kOk) size = -1;
  dos::Close(f);
  return size;
}

std::string_view NameExtension(std::string_view name) {
  // The extension starts at the last dot of the name part of the path.
  const size_t start = name.find_last_of("\\/:");
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (start != std::string_view::npos && dot < start)) return {};
  return name.substr(dot, 4);
}

bool HasGifExtension(std::string_view name) {
  const std::string_view ext = NameExtension(name);
  return ext.size() > 1 && SameIgnoringCase(ext.substr(1, 3), "GIF");
}
