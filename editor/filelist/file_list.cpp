// The open area's entries, the entries zub makes itself, and the names
// and paths of an area's files.
#include "editor/filelist/file_list.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "editor/filelist/join_path.h"
#include "platform/dos/dos.h"

namespace {
constexpr const char* kNoDescription = "*** No Description! ***";
}

bool HasPlaceholder(const FileEntry& e) { return e.Description == kNoDescription; }

FileEntry& AreaList::At(int32_t i) {
  assert(i >= 1 && i <= Count());
  return Entries[static_cast<size_t>(i - 1)];
}

const FileEntry& AreaList::At(int32_t i) const {
  assert(i >= 1 && i <= Count());
  return Entries[static_cast<size_t>(i - 1)];
}

void AreaList::Append(FileEntry e) {
  assert(HasRoom());
  Entries.push_back(std::move(e));
}

void AreaList::Insert(int32_t i, FileEntry e) {
  assert(i >= 1 && i <= Count() + 1 && HasRoom());
  Entries.insert(Entries.begin() + (i - 1), std::move(e));
}

std::string_view OnDiskName(const FileEntry& e) {
  return e.DiskName.empty() ? e.Name.View() : e.DiskName.View();
}

bool IsListFileName(std::string_view name) { return SameIgnoringCase(name, "FILES.BBS"); }

bool IsBoardsOwnFile(std::string_view name) {
  if (SameIgnoringCase(name, "FILES.BAK")) return dos::CurrentNameRule() == dos::NameRule::Long;
  if (name.size() < 11 || !SameIgnoringCase(name.substr(0, 10), "FILES.BBS~")) return false;
  return std::all_of(name.begin() + 10, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool NameIsSafe(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
  return true;
}

FileEntry UnlistedFileEntry(std::string_view name, const DateTime& date) {
  FileEntry e;
  e.Name = name;
  e.DiskName = name;
  e.Description = kNoDescription;
  e.Date = date;
  return e;
}

FileEntry CommentEntry(const DateTime& date) {
  FileEntry e;
  e.Name = "-";
  e.Date = date;
  e.Keep = true;
  e.Missing = true;
  return e;
}

Text<255> ListPathOf(std::string_view listDir) { return JoinPath(listDir, "files.bbs"); }
