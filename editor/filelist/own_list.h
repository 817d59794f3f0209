#pragma once
// The area's own list file: the bytes it had when loaded, the lines moves
// of this commit appended to it (an area sharing it), and its rewrite at the
// end of the commit.
#include <string>
#include <string_view>

#include "editor/filelist/commit_plan.h"
#include "editor/filelist/commit_work.h"
#include "editor/filelist/file_list.h"

// Takes the list as it is now for the list as loaded, unless
// NoteLoadedList did when the area was opened.
void NoteListAtCommitStart(AreaList& list);

// True when listPath opens this area's own list.
bool IsOwnList(const AreaList& list, std::string_view listPath);

// Notes what the commit looks at, in one pass over the entries, before
// anything is asked: the entries stamped in the plan, those that ask a
// question and whether any moves in the work. In the same pass makes the
// list ready for the commit's rewrite: kOk when the commit would not
// change it (nothing to write: a read-only list too) or when its replace
// is prepared in the work (a temporary in its directory, the list opened
// for writing, room on the disk taken); else why it cannot be replaced
// (kAccessDenied for a read-only, append-only or immutable list or another
// user's in a sticky directory, kDiskFull, kUnsafeLink, ...). A commit
// with moves (work.AnyMove) may change it either way.
uint16_t PrepareListWrite(AreaList& list, CommitPlan& plan, CommitWork& work);

// Rewrites the list once with every kept entry, through the prepared
// replace, unless it would come out as it is on disk. Lines appended to the
// file at any moment (by another program, or by moves into an area sharing
// it, noted in the work) follow zub's own. When the file was changed
// otherwise, its version is kept in a backup copy under a name no search
// sees, and backupCopy names it; kOtherVersionNotKept when it could not
// be, and the list stays as it is. kDiskFull leaves the old list whole;
// lists::kListBusy (the work's wait gave up on another program holding it
// open) leaves it as it is.
uint16_t WriteList(AreaList& list, CommitWork& work, std::string& backupCopy);

// Waits, by the work's wait, while another program holds the area's list
// open for writing or leaves a line of its own unfinished there: kOk when
// it is free, or not to be written; lists::kListBusy when the wait gave up.
uint16_t WaitForOwnList(const AreaList& list, CommitWork& work);

// Forgets the list as loaded (the end of a commit, and tests).
void ForgetLoadedList(AreaList& list);
