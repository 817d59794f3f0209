#pragma once
// Committing an edited list: rewrite FILES.BBS, stamp, move, purge, undo.
#include <cstdint>
#include <string_view>

// Set when a move was refused or failed during the commit in hand.
extern bool MoveFailed;

void CommitChanges();

// Offers to delete the working entry's file at sourcePath from disk.
void PurgeFile(std::string_view sourcePath);

// Moves the working entry's file (entry i, at sourcePath) to an area the
// operator picks, with its date and a line in that area's list. When the move
// does not happen the entry is kept in this list again and MoveFailed set.
void MoveToArea(int32_t i, std::string_view sourcePath);

// The editor's beep, twice: 880 Hz for 200 ms each.
void BeepTwice();
