#pragma once
// The wait of a commit for a list another program holds: told to the
// CommitUi at every step, ended by it (Esc) or by the time limit.
#include "editor/filelist/commit_ui.h"
#include "platform/lists/lists.h"

// A wait that tells ui of each step and gives up when ui says so or after
// lists::kListWaitMs; `last` keeps what the last step was told (the list,
// who held it).
lists::ListWait CommitListWait(CommitUi& ui, lists::ListBusy& last);
