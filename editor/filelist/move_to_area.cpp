// The moves of a commit: the move chooser's checks, placing each file in
// its new area, the appends to the destination lists and the syncs after.
#include "editor/filelist/move_to_area.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/file_utils.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/entry_flags.h"
#include "editor/filelist/join_path.h"
#include "editor/filelist/list_append.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/own_list.h"
#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

namespace {

// Notes a directory the moves change; the first time, the temporaries a
// killed run left there go (the directory's names are read into the
// commit's directory index, where the move's own lookup finds them).
void NoteChangedDir(CommitWork& work, const Text<80>& dir) {
  for (const Text<80>& d : work.ChangedDirs)
    if (d == dir) return;
  work.ChangedDirs.push_back(dir);
  dos::RemoveStaleTemporaries(dir);
}

// The move does not happen: the entry stays in this area's list as it was
// before the save. A new file the sysop never described was in no list,
// and its placeholder goes into none. The work notes why.
void Rekeep(FileEntry& e, CommitWork& work, MoveTrouble::Kind what, const AreaSlot* area,
            uint16_t status = dos::kOk) {
  e.Keep = !IsNewFile(e) || !HasPlaceholder(e);
  MoveTrouble t;
  t.What = what;
  t.Name = OnDiskName(e);
  if (area != nullptr) t.AreaName = area->Name;
  t.Status = status;
  work.Troubles.push_back(t);
}

void Refuse(FileEntry& e, CommitWork& work, CommitUi& ui, MoveTrouble::Kind what, const AreaSlot& area) {
  Rekeep(e, work, what, &area);
  ui.MoveRefused(e);
}

// The lines of the file at entry i: its own and its continuation lines.
void AddFileLines(const AreaList& list, int32_t i, std::vector<std::string>& lines) {
  const std::vector<std::string> file = FileLines(list, i);
  lines.insert(lines.end(), file.begin(), file.end());
}

// Appends lines to the destination list, found by its name at this moment
// and written with one append (or rebuilt before its Ctrl-Z), so that what
// another program or another zub writes to it meanwhile stays; a status
// other than kOk when they are not there, whole. Lines that go into this
// area's own list are noted for its rewrite.
uint16_t AppendLines(const AreaList& list, CommitWork& work, std::string_view listPath,
                     const std::vector<std::string>& lines) {
  const uint16_t status = AppendToList(listPath, lines, work.Wait);
  if (status == dos::kOk && IsOwnList(list, listPath))
    work.OwnLines.insert(work.OwnLines.end(), lines.begin(), lines.end());
  return status;
}

// Whether two paths name one list, reached by whatever area.
bool SameList(const Text<255>& a, const Text<255>& b) { return a == b || dos::SameFile(a, b); }

// The group of the list at listPath: a new one the first time.
ListGroup& GroupOf(CommitWork& work, const Text<255>& listPath, const AreaSlot& area) {
  for (ListGroup& g : work.Groups)
    if (SameList(g.ListPath, listPath)) return g;
  work.Groups.push_back({listPath, &area, {}});
  return work.Groups.back();
}

// A placed file whose lines could not go in goes back where it was.
void TakeBack(AreaList& list, CommitWork& work, const ListGroup& g, const PlacedMove& m, uint16_t status,
              CommitUi& ui) {
  if (m.Copied) {
    dos::EraseFile(m.Target);
  } else {
    dos::MoveFile(m.Target, m.Source);
  }
  FileEntry& e = list.At(m.Entry);
  if (status == dos::kListFull) {
    Refuse(e, work, ui, MoveTrouble::Kind::ListFull, *g.Area);
  } else {
    Rekeep(e, work, MoveTrouble::Kind::ListNotWritten, g.Area, status);
  }
}

// Lists one placed file on its own; when its lines cannot go in, the file
// goes back where it was, so that no description is lost.
void ListAlone(AreaList& list, CommitWork& work, const ListGroup& g, PlacedMove& m, CommitUi& ui) {
  std::vector<std::string> lines;
  AddFileLines(list, m.Entry, lines);
  const uint16_t status = AppendLines(list, work, g.ListPath, lines);
  if (status == dos::kOk) {
    m.Listed = true;
    return;
  }
  TakeBack(list, work, g, m, status, ui);
}

// The lines of all the files placed for one list, in list order, go in
// with one append; when it fails none of them is there, and each file is
// listed alone, as the only move into that list would be.
void ListGroupFiles(AreaList& list, CommitWork& work, ListGroup& g, CommitUi& ui) {
  if (g.Moves.size() > 1) {
    std::vector<std::string> lines;
    for (const PlacedMove& m : g.Moves) AddFileLines(list, m.Entry, lines);
    const uint16_t status = AppendLines(list, work, g.ListPath, lines);
    if (status == dos::kOk) {
      for (PlacedMove& m : g.Moves) m.Listed = true;
      return;
    }
    // A list another program kept busy is not waited for once more for
    // each file: they all go back.
    if (status == lists::kListBusy) {
      for (PlacedMove& m : g.Moves) TakeBack(list, work, g, m, status, ui);
      return;
    }
  }
  for (PlacedMove& m : g.Moves) ListAlone(list, work, g, m, ui);
}

// Whether the destination list can take the file's lines, together with
// those of the moves chosen into it before, without passing the most lines
// a list may hold; when it can, they are counted in.
bool HasRoomFor(const AreaList& list, CommitWork& work, const Text<255>& listPath, int32_t i) {
  auto r = std::find_if(work.Rooms.begin(), work.Rooms.end(),
                        [&listPath](const ListRoom& room) { return SameList(room.ListPath, listPath); });
  if (r == work.Rooms.end()) r = work.Rooms.insert(r, ListRoom{listPath, {}, 0});
  const int32_t lines = LastLineWith(list, i) - i + 1;
  bool room = true;
  // On a failure the append says what is wrong.
  if (lists::ListHasRoomFor(listPath, r->Chosen + lines, room, r->Seen) == dos::kOk && !room) return false;
  r->Chosen += lines;
  return true;
}

}  // namespace

int16_t AskMoveTarget(AreaList& list, int32_t i, std::string_view sourcePath, const Board& board,
                      CommitWork& work, CommitUi& ui) {
  FileEntry& e = list.At(i);
  // A name that cannot be part of a path names no file to move.
  const int16_t slot = NameIsSafe(e.Name) ? ui.ChooseMoveTarget(e, sourcePath) : 0;
  if (slot == CommitUi::kCallOff) return slot;
  if (slot == 0) {
    Rekeep(e, work, MoveTrouble::Kind::NoArea, nullptr);
    return 0;
  }
  const AreaSlot& area = board.AreaTable.Slot[slot];
  // A name the area holds in any letter case refuses the move; so does a
  // list that would grow past the most lines a list may hold.
  const bool exists = FileExists(JoinPath(area.FileDir, OnDiskName(e)));
  if (exists || !HasRoomFor(list, work, ListPathOf(area.ListDir), i)) {
    Refuse(e, work, ui, exists ? MoveTrouble::Kind::Exists : MoveTrouble::Kind::ListFull, area);
    work.RefusedAreas.push_back(slot);
    return 0;
  }
  return slot;
}

void PlaceInArea(AreaList& list, int32_t i, std::string_view sourcePath, int16_t slot, const Board& board,
                 CommitWork& work, CommitUi& ui) {
  FileEntry& e = list.At(i);
  const AreaSlot& area = board.AreaTable.Slot[slot];
  // The file keeps the name it had on disk, letter case and all.
  PlacedMove m{};
  m.Entry = i;
  m.Source = sourcePath;
  m.Target = JoinPath(area.FileDir, OnDiskName(e));
  NoteChangedDir(work, area.FileDir);
  NoteChangedDir(work, area.ListDir);
  // Within one file system the file itself is renamed; across two it is
  // copied whole, and its source deleted only once its line is in the list
  // and the destination's directories are on disk, and only while its name
  // still holds the file copied.
  uint16_t status = dos::MoveFile(sourcePath, m.Target);
  m.Copied = status == dos::kNotSameDevice;
  if (m.Copied) status = dos::CopyFileWhole(sourcePath, m.Target, m.Copy);
  // The target appeared since the chooser, or a link cannot be moved there
  // (across file systems it would have to be copied).
  if (status == dos::kFileExists) {
    Refuse(e, work, ui, MoveTrouble::Kind::Exists, area);
    return;
  }
  if (status == dos::kAccessDenied && dos::IsLink(sourcePath)) {
    Refuse(e, work, ui, MoveTrouble::Kind::Link, area);
    return;
  }
  if (status != dos::kOk) {
    Rekeep(e, work, MoveTrouble::Kind::CopyFailed, &area, status);
    return;
  }
  GroupOf(work, ListPathOf(area.ListDir), area).Moves.push_back(m);
}

void FinishMoves(AreaList& list, const Board& board, CommitWork& work, CommitUi& ui) {
  for (ListGroup& g : work.Groups) ListGroupFiles(list, work, g, ui);
  for (const int16_t slot : work.RefusedAreas) {
    NoteChangedDir(work, board.AreaTable.Slot[slot].FileDir);
    NoteChangedDir(work, board.AreaTable.Slot[slot].ListDir);
  }
  work.RefusedAreas.clear();
  for (const Text<80>& dir : work.ChangedDirs) dos::SyncDirectory(dir);
  work.ChangedDirs.clear();
  // A source that cannot be deleted, or whose name holds another file now,
  // keeps its line here as well.
  for (const ListGroup& g : work.Groups)
    for (const PlacedMove& m : g.Moves)
      if (m.Copied && m.Listed && dos::DeleteCopiedSource(m.Source, m.Copy) != dos::kOk)
        Rekeep(list.At(m.Entry), work, MoveTrouble::Kind::SourceNotErased, g.Area);
  work.Groups.clear();
}
