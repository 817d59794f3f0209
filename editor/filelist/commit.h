#pragma once
// Committing an edited list. Everything is asked first (the move choosers
// and the purge questions, in list order), then done on disk in an order
// that a kill at any instant cannot make lose a file or a description:
// stamps; moves, each file arriving whole in its new area and its line in
// that area's list before a copied source goes; one sync of each
// destination; the purges answered Y; the area's list rewritten once (not
// at all when it would come out as it is); its directory synced. When the
// list would change but cannot be replaced, nothing is asked or done and
// ChooserNotice says so.
#include <cstdint>
#include <string_view>

#include "common/text.h"

// Set when a move was refused or failed during the commit in hand.
extern bool MoveFailed;

// A line-2 text the area chooser shows in place of its prompt the next time
// (empty: none): a list another program changed, or an area in use.
extern Text<80> ChooserNotice;

// Notes the area's list as LoadList has just read it, so that the commit can
// tell the lines another program appends meanwhile from other changes.
// Without it the commit takes the list as it is when the commit starts.
void NoteLoadedList();

void CommitChanges();

// The purge question for the working entry's file at sourcePath; true when
// the answer is Y. Nothing is asked (false) for a file that could not be
// deleted.
bool AskPurge(std::string_view sourcePath);

// The move chooser for the working entry (entry i, at sourcePath): the area
// picked, or 0 when the move does not happen (no area can take it, or the
// target exists: refused at once); then the entry is kept in this list
// again and MoveFailed set.
int16_t AskMoveTarget(int32_t i, std::string_view sourcePath);

// Moves the working entry's file (entry i, at sourcePath) to the area in
// slot `area`: the file arrives whole, its line goes into that area's list,
// and only then does a copied source go. When any of it fails the move is
// undone and the entry kept in this list again.
void MoveToArea(int32_t i, std::string_view sourcePath, int16_t area);
// Writes out and closes the destination lists the moves appended to, and
// syncs each destination directory once; the areas of refused moves lose
// the temporaries a killed run left there.
void FinishMoves();

// The editor's beep, twice: 880 Hz for 200 ms each.
void BeepTwice();
