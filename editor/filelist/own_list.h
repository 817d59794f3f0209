#pragma once
// The area's own list file: the bytes it held when loaded, the lines moves
// of this commit appended to it (an area sharing it), and its rewrite at the
// end of the commit.
#include <string>
#include <string_view>

#include "editor/filelist/commit_plan.h"
#include "editor/filelist/file_list.h"

// Takes the list as it is now for the list as loaded, unless
// NoteLoadedList did when the area was opened.
void NoteListAtCommitStart(AreaList& list);

// True when listPath opens this area's own list.
bool IsOwnList(const AreaList& list, std::string_view listPath);

// True when WriteList can leave the list as the commit asks: the commit
// would not change it, or the file may be replaced (neither it nor its
// directory is read-only). A commit with moves may change it either way.
bool CanWriteList(const AreaList& list);

// Rewrites the list once with every kept entry, unless it would come out
// as it is on disk. Lines appended to the file since it was loaded (by
// another program, or by moves into an area sharing it, noted in the plan)
// follow zub's own. When the file was changed otherwise, its version is
// kept beside it under a name no search sees, and keptBeside names it.
void WriteList(AreaList& list, const CommitPlan& plan, std::string& keptBeside);

// Forgets the list as loaded (the end of a commit, and tests).
void ForgetLoadedList(AreaList& list);
