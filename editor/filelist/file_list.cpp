// The open area's entries, the entries zub makes itself, and the names
// and paths of an area's files.
#include "editor/filelist/file_list.h"

#include <cassert>
#include <utility>

#include "editor/filelist/join_path.h"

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

Text<12> OnDiskName(const FileEntry& e) { return e.DiskName.Empty() ? Text<12>(e.Name) : e.DiskName; }

bool IsListFileName(std::string_view name) { return SameIgnoringCase(name, "FILES.BBS"); }

bool NameIsSafe(const Text<12>& name) {
  if (name.Empty() || name == "." || name == "..") return false;
  for (int i = 1; i <= name.Length(); ++i) {
    const char c = name.At(i);
    if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
  }
  return true;
}

FileEntry UnlistedFileEntry(const Text<12>& name, const DateTime& date) {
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
