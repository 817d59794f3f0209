#pragma once
// Rearranging the list: the block move of the tagged entries behind the
// entry at the cursor, and a new comment line at the cursor.

// Puts every tagged entry directly after the current one; clears all tags
// and returns the view to the top of the list. Called only when TagCount > 0.
void BlockMove();
// Inserts a comment line "-" at the cursor. Called only when the list has
// room for one more entry.
void InsertCommentLine();
