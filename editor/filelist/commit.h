#pragma once
// Committing an edited list: rewrite FILES.BBS, stamp, move, purge, undo.
void CommitChanges();
