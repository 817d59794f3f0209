#pragma once
// The work of one commit while it runs, owned by the commit: the entries
// its questions look at; what the move choosers learnt of each destination
// list; the files moved whose lines are still to go into their new lists;
// the directories the moves changed; the areas of refused moves; the lines
// moves put into this area's own list; how its writes wait for a busy
// list; and the replace of that list, prepared before any question, with
// the list built for it.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "editor/filelist/board.h"
#include "editor/filelist/move_trouble.h"
#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

// A list built for the rewrite, in pieces: runs of the list as loaded,
// written from where they lie, and bytes made for it (edited lines, short
// runs) in Own.
struct BuiltList {
  std::string Own;
  struct Piece {
    const char* Data;  // null: Own's bytes from At
    size_t At;
    size_t Size;
  };
  std::vector<Piece> Pieces;
  std::vector<std::string_view> Views() const {
    std::vector<std::string_view> views;
    views.reserve(Pieces.size());
    for (const Piece& p : Pieces) views.emplace_back(p.Data != nullptr ? p.Data : Own.data() + p.At, p.Size);
    return views;
  }
};

// A file put in its new area (renamed, or copied whole), its lines not yet
// in that area's list.
struct PlacedMove {
  int32_t Entry = 0;
  Text<255> Source;
  Text<255> Target;
  bool Copied = false;
  dos::FileId Copy{};   // the file copied: its source goes only while it is still there
  bool Listed = false;  // its lines are in the new list
};

// A destination list as its choosers see it: what is known of its lines,
// and the lines of the moves chosen into it so far, so that moves that
// together would take it past the most lines a list may hold are refused
// at their chooser, and the list is looked at once a commit.
struct ListRoom {
  Text<255> ListPath;
  lists::ListLinesSeen Seen;
  int32_t Chosen = 0;
};

// The files placed for one list, in list order: their lines go in with one
// append.
struct ListGroup {
  Text<255> ListPath;
  const AreaSlot* Area = nullptr;  // the area the first of them moves to
  std::vector<PlacedMove> Moves;
};

struct CommitWork {
  // The entries that ask a question (moved, or not kept) and whether any
  // moves, noted in the save's one pass over the entries (a pass over tens
  // of thousands costs a millisecond).
  std::vector<int32_t> Asking;
  bool AnyMove = false;
  std::vector<ListRoom> Rooms;
  // The areas of moves refused at their chooser: a killed run may have left
  // a temporary there (a list being written anew) that no move of this
  // commit clears.
  std::deque<int16_t> RefusedAreas;
  std::vector<ListGroup> Groups;
  // The directories the moves changed, synced once each when every list
  // has its lines, before any copied source is deleted.
  std::deque<Text<80>> ChangedDirs;
  // Lines moves appended to this area's own list (an area sharing it), so
  // that the rewrite keeps them.
  std::vector<std::string> OwnLines;
  // Why moves did not happen, in the order they failed (none: every move
  // went through).
  std::vector<MoveTrouble> Troubles;
  // How the commit's writes wait for a list another program holds, and
  // what its last wait was told.
  lists::ListWait Wait = lists::WaitUpToLimit;
  lists::ListBusy LastBusy;
  // The area's own list, made ready to be replaced (a temporary in its
  // directory) when the commit may change it.
  lists::ListReplace Replace;
  bool Prepared = false;
  // The list as the rewrite makes it, built while preparing it against the
  // list as loaded (then still on disk as it was): a cache the rewrite
  // takes when the list on disk is still that one and no move changed the
  // entries since.
  BuiltList Built;
  bool BuiltValid = false;
};
