// Loading an area's list: its lines read into entries, merged with the
// files the directory search finds.
#include "editor/filelist/load_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/filelist/continuation.h"
#include "editor/filelist/ignore_patterns.h"
#include "editor/filelist/join_path.h"
#include "editor/filelist/list_line.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/name_hash.h"

namespace {

// Every line becomes an entry that keeps the line's bytes and line end; the
// file's own form (its line ends, a last line without one, a Ctrl-Z and what
// follows it) is kept for the save.
LoadStatus ReadListLines(AreaList& list, dos::File& listFile, const DateTime& stamp) {
  std::string line;
  std::string end;
  bool first = true;
  // The lines go into the list's store with their ends, in one piece, so
  // that the list as loaded is had from there without a copy of its own
  // (unless the file grew while it was read).
  list.Lines->Reserve(static_cast<size_t>(dos::TextFileSize(listFile)) + 1);
  // Room for the most entries a list holds, taken once: the vector never
  // moves (which would hold it twice for a moment), and the system gives
  // memory only to the part the entries fill.
  list.Entries.reserve(static_cast<size_t>(kMaxEntries));
  const char* loaded = list.Lines->Mark();
  while (!dos::TextEof(listFile)) {
    if (dos::TextReadLine(listFile, line, end) != dos::kOk) {
      dos::Close(listFile);
      return LoadStatus::ReadFailed;
    }
    if (!list.HasRoom()) {
      dos::Close(listFile);
      list.TooLong = true;
      return LoadStatus::TooManyFiles;
    }
    FileEntry e = EntryOfLine(list, line, stamp);
    list.Lines->Keep(end);
    e.LineEnd = end;
    if (first && !end.empty()) list.Form.LineEnd = end;
    first = false;
    list.Form.LastLineOpen = end.empty();
    list.Entries.push_back(std::move(e));
  }
  const uint16_t rest = dos::TextReadRest(listFile, list.Form.Tail);
  list.Lines->Keep(list.Form.Tail);
  list.Loaded.InStore = list.Lines->Since(loaded);
  const uint16_t closed = dos::Close(listFile);
  return rest == dos::kOk && closed == dos::kOk ? LoadStatus::Loaded : LoadStatus::ReadFailed;
}

// The entries of the list's lines by name, without regard to letter case:
// each file found is looked up in a hash of the names instead of a pass
// over every line, which keeps a load of a big directory close to the cost
// of the directory search itself. The table holds entry numbers only, two
// bytes each (a list holds at most 65,535 entries), about 4 bytes a line:
// it lives while the directory search holds the directory's names. Entries
// of one name lie along that name's probe sequence in list order, as they
// were put in. A file's continuation lines name no file and are left out.
// Files added for the directory are not in it: a search never returns a
// name twice.
class ListNames {
  static_assert(kMaxEntries <= UINT16_MAX);

 public:
  explicit ListNames(AreaList& list) : list_(list) {
    size_t slots = 16;
    while (slots < 2 * static_cast<size_t>(list.Count())) slots *= 2;
    entries_.assign(slots, 0);
    const size_t mask = slots - 1;
    for (int32_t i = 1; i <= list.Count(); i = LastLineWith(list, i) + 1) {
      size_t at = dos::NameHash(list.At(i).Name.View()) & mask;
      while (entries_[at] != 0) at = (at + 1) & mask;
      entries_[at] = static_cast<uint16_t>(i);
    }
  }

  // Every entry of this name, in any letter case, takes the file's name as
  // it stands on disk, its date and whether it is read-only, and loses its
  // missing mark; false when the list names no such file.
  bool MergeListed(std::string_view found, const DateTime& date, bool readOnly, int32_t size,
                   std::vector<int32_t>* sizes) {
    bool listed = false;
    // Linear probing; the table is at most half full.
    const size_t mask = entries_.size() - 1;
    for (size_t at = dos::NameHash(found) & mask; entries_[at] != 0; at = (at + 1) & mask) {
      const int32_t i = entries_[at];
      FileEntry& e = list_.At(i);
      if (!SameIgnoringCase(e.Name.View(), found)) continue;
      listed = true;
      if (sizes != nullptr) (*sizes)[static_cast<size_t>(i)] = size;
      e.DiskName = found;
      e.Date = date;
      e.Missing = false;
      e.ReadOnly = readOnly;
      e.Stamp = false;
      e.Move = false;
    }
    return listed;
  }

 private:
  AreaList& list_;
  std::vector<uint16_t> entries_;  // an entry number, 0: an empty slot
};

// False when the directory could not be searched; a directory without a
// file in it is searched.
bool MergeDirectory(AreaList& list, const std::vector<std::string>& ignore, const DateTime& stamp,
                    const LoadTakes& takes) {
  ListNames names(list);
  std::vector<int32_t>* sizes = takes.Stats ? takes.Sizes : nullptr;
  if (sizes != nullptr) sizes->assign(static_cast<size_t>(list.Count()) + 1, 0);
  const Text<255> pattern = JoinPath(list.FileDir, "*.*");
  dos::SearchRec rec;
  uint16_t status =
      takes.Stats ? dos::FindFirst(pattern, dos::kDirectory, rec) : dos::FindFirstName(pattern, rec);
  while (status == dos::kOk) {
    // Only plain files, read-only ones among them: a directory or anything
    // else is never merged.
    if ((rec.attr & ~(dos::kArchive | dos::kReadOnly)) == 0) {
      const std::string_view found(rec.diskName, strnlen(rec.diskName, sizeof rec.diskName));
      const bool readOnly = (rec.attr & dos::kReadOnly) != 0;
      // A file the list does not name goes at the end, not kept, under its
      // name as it stands on disk. Beyond the last entry the list can hold
      // such files are left out of it (and alone on disk). A list file in
      // the directory (this area's, or another area's sharing it) and the
      // board's own files are no files of the area. A name a list line
      // cannot hold, or whose path is too long to open, is passed over and
      // told. A file zub.conf ignores is left out and not told.
      const DateTime date = takes.Stats ? UnpackTime(rec.time) : stamp;
      if (!names.MergeListed(found, date, readOnly, rec.size, sizes) && !IsListFileName(found) &&
          !IsBoardsOwnFile(found) && !IsIgnoredName(ignore, found) && list.HasRoom()) {
        if (NameReadsBack(found) && JoinPath(list.FileDir, found).Length() <= dos::kMaxPath) {
          list.Append(UnlistedFileEntry(found, date));
          list.At(list.Count()).ReadOnly = readOnly;
          if (sizes != nullptr) sizes->push_back(rec.size);
        } else {
          list.Ignored.emplace_back(found);
        }
      }
    }
    status = dos::FindNext(rec);
  }
  dos::FindClose(rec);
  if (status != dos::kNoMoreFiles) return false;
  std::vector<std::string> passedOver;
  if (dos::PassedOverFiles(list.FileDir, passedOver) == dos::kOk)
    for (std::string& name : passedOver)
      if (!IsBoardsOwnFile(name) && !IsIgnoredName(ignore, name)) list.Ignored.push_back(std::move(name));
  std::sort(list.Ignored.begin(), list.Ignored.end());
  return true;
}

}  // namespace

LoadStatus LoadList(AreaList& list, dos::File& listFile, const DateTime& stamp,
                    const std::vector<std::string>& ignore, const LoadTakes& takes) {
  // The load is one operation: each directory it needs is read once.
  const dos::DirectoryIndex index;
  list.Entries.clear();
  list.Form = ListForm{};
  list.Loaded = LoadedList{};
  // The lines go on into the list's store: entries taken from the list
  // before (the undo history's) still read theirs.
  list.TooLong = false;
  list.Ignored.clear();
  const LoadStatus read = ReadListLines(list, listFile, stamp);
  if (read == LoadStatus::ReadFailed) return read;
  const bool searched = MergeDirectory(list, ignore, stamp, takes);
  // From the names the search read: no further read of the file directory.
  list.Loaded.FileDirTemporaries = dos::OwnTemporaryNames(list.FileDir);
  if (list.ListDir != list.FileDir) list.Loaded.ListDirTemporaries = dos::OwnTemporaryNames(list.ListDir);
  if (read != LoadStatus::Loaded) return read;
  return searched ? LoadStatus::Loaded : LoadStatus::DirectoryUnread;
}
