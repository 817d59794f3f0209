// The matches of a text in every area's list and directory.
#include "editor/filelist/board_find.h"

#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/find_entry.h"
#include "editor/filelist/join_path.h"
#include "editor/filelist/load_list.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

namespace {

// The file of this name in the directory is there and a plain file, as a
// load merges it.
bool IsPlainFile(const Text<80>& dir, std::string_view name) {
  dos::SearchRec rec;
  const bool plain = dos::FindFirst(JoinPath(dir, name), 0, rec) == dos::kOk &&
                     (rec.attr & ~(dos::kArchive | dos::kReadOnly)) == 0;
  dos::FindClose(rec);
  return plain;
}

}  // namespace

std::vector<BoardMatch> FindInBoard(const AreaTableRecord& table, std::string_view part,
                                    const DateTime& stamp, const charset::CodePage& page,
                                    const IgnorePatterns& ignore) {
  std::vector<BoardMatch> matches;
  if (part.empty()) return matches;
  for (int s = 1; s <= table.Count; ++s) {
    // One area's load is one operation: each directory it needs is read once.
    const dos::DirectoryIndex index;
    AreaList list;
    list.FileDir = table.Slot[s].FileDir;
    list.ListDir = table.Slot[s].ListDir;
    dos::File listFile;
    bool absent = false;
    if (lists::TextOpenList(listFile, ListPathOf(list.ListDir), absent) != dos::kOk) continue;
    // The directory's names alone: only the files of the matches are
    // looked at, below.
    LoadTakes takes;
    takes.Stats = false;
    if (LoadList(list, listFile, stamp, PatternsOfArea(ignore, s), takes) == LoadStatus::ReadFailed) continue;
    int32_t lastFile = 0;
    for (int32_t at = FindEntry(list, 0, part, page); at > 0;) {
      const int32_t file = FileOfEntry(list, at);
      const FileEntry& e = list.At(file);
      if (file != lastFile && !IsCommentLine(e) && IsFileLine(e)) {
        const bool missing = e.Missing || !IsPlainFile(list.FileDir, OnDiskName(e));
        // A name on disk that is no plain file is no file of the area.
        if (e.FromLine || !missing)
          matches.push_back({s, file, NameText(e.Name.View()), Text<47>(e.Description.View()),
                             e.FromLine && missing, !e.FromLine});
      }
      lastFile = file;
      // FindEntry goes round past the end: the walk ends there.
      const int32_t next = FindEntry(list, at, part, page);
      if (next <= at) break;
      at = next;
    }
  }
  return matches;
}

int NextMatch(const std::vector<BoardMatch>& matches, int slot, int32_t entry) {
  if (matches.empty()) return -1;
  for (size_t k = 0; k < matches.size(); ++k) {
    const BoardMatch& m = matches[k];
    if (m.Slot > slot || (m.Slot == slot && m.Entry > entry)) return static_cast<int>(k);
  }
  return 0;
}
