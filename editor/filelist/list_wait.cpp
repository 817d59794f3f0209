// The wait of a commit for a busy list, told to its CommitUi.
#include "editor/filelist/list_wait.h"

lists::ListWait CommitListWait(CommitUi& ui, lists::ListBusy& last) {
  return [&ui, &last](const lists::ListBusy& b) {
    last = b;
    if (!lists::WaitUpToLimit(b)) return false;
    return ui.WaitingForList({b.listName, b.program, b.pid, b.lineOpen, b.waitedMs});
  };
}
