#pragma once
// Moving a file to another area during a commit.
#include <cstdint>
#include <string_view>

#include "editor/filelist/board.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/commit_plan.h"
#include "editor/filelist/file_list.h"

// The move chooser for entry i (its file at sourcePath): the area picked, or
// 0 when the move does not happen (no area can take it, or the target
// exists: refused at once); then the entry is kept in this list again and
// the plan notes the failed move. CommitUi::kCallOff when the sysop called
// the save off, nothing changed.
int16_t AskMoveTarget(AreaList& list, int32_t i, std::string_view sourcePath, const Board& board,
                      CommitPlan& plan, CommitUi& ui);

// Moves the file of entry i (at sourcePath) to the area in slot `area`: the
// file arrives whole, its lines go into that area's list, and only then,
// with the destination on disk, does a copied source go. When any of it
// fails the move is undone and the entry kept in this list again; a list
// that would grow past its limit refuses it.
void MoveToArea(AreaList& list, int32_t i, std::string_view sourcePath, int16_t area, const Board& board,
                CommitPlan& plan, CommitUi& ui);

// Syncs each directory the moves changed once; the areas of refused moves
// lose the temporaries a killed run left there.
void FinishMoves(const Board& board, CommitPlan& plan);
