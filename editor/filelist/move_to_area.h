#pragma once
// Moving files to other areas during a commit: each file is put in its new
// area first; then each destination list gets the lines of all the files
// moved into it with one append; then the changed directories are synced;
// and only then do the sources of copied files go.
#include <cstdint>
#include <string_view>

#include "editor/filelist/board.h"
#include "editor/filelist/commit_ui.h"
#include "editor/filelist/commit_work.h"
#include "editor/filelist/file_list.h"

// The move chooser for entry i (its file at sourcePath): the area picked, or
// 0 when the move does not happen (no area can take it, or the target
// exists: refused at once); then the entry is kept in this list again and
// the work notes the failed move. CommitUi::kCallOff when the sysop called
// the save off, nothing changed.
int16_t AskMoveTarget(AreaList& list, int32_t i, std::string_view sourcePath, const Board& board,
                      CommitWork& work, CommitUi& ui);

// Puts the file of entry i (at sourcePath) in the directory of the area in
// slot `area`, whole: renamed, or across file systems copied (its source
// stays for now). The work notes it with the other files bound for that
// area's list. When it cannot be put there the entry is kept in this list
// again (a target that appeared meanwhile refuses the move).
void PlaceInArea(AreaList& list, int32_t i, std::string_view sourcePath, int16_t area, const Board& board,
                 CommitWork& work, CommitUi& ui);

// Ends the moves placed: each destination list gets the lines of its files
// with one append, synced. When that append fails, each file tries alone,
// and a file whose lines cannot go in goes back (a list that would grow
// past its limit refuses it) and its entry is kept in this list. Then the
// areas of refused moves lose the temporaries a killed run left there,
// each directory the moves changed is synced once, and last the source of
// each file copied and listed is deleted, while its name still holds the
// file copied.
void FinishMoves(AreaList& list, const Board& board, CommitWork& work, CommitUi& ui);
