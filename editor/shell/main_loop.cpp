#include "common/file_utils.h"
#include "console/key.h"
#include "editor/filelist/commit.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "editor/listscreen/edit_list.h"
#include "editor/shell/area_catalogue.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr const char* kInUse =
    "              A R E A   I N   U S E   B Y   A N O T H E R   Z U B               ";

dos::File ListFile;
// Held while an area is open: a second zub on the same list is refused.
dos::File ListLock;

// Opens the chosen area's list for reading, creating it empty when there is
// none; false when it exists but cannot be opened.
bool OpenAreaList() {
  const Text<255> listPath = JoinPath(CurrentListDir, "files.bbs");
  if (!FileExists(listPath)) {
    if (dos::TextCreate(ListFile, listPath) != dos::kOk) {
      Text<80> message{"Error creating "};
      message.Append(listPath);
      FatalError(message);
    }
    CheckIo(dos::Close(ListFile));
  }
  return dos::TextOpenRead(ListFile, listPath) == dos::kOk;
}

// Takes the area's list for this program alone; false when another zub has
// it open. A file system without locks does not stop the visit.
bool LockAreaList() {
  // Where the list really lies: lists linked to one shared list are one.
  const uint16_t status = dos::LockListDirectory(ListLock, JoinPath(CurrentListDir, "files.bbs"));
  if (status != dos::kLockViolation) return true;
  ChooserNotice = kInUse;
  return false;
}

}  // namespace

void RunMainLoop() {
  for (;;) {
    dos::Close(ListLock);  // a visit that ended the program may have left it
    ChooseArea();
    if (!OpenAreaList()) continue;
    if (!LockAreaList()) {
      dos::Close(ListFile);
      continue;
    }
    LoadList(ListFile);
    NoteLoadedList();
    if (EditList() == key::kF1) CommitChanges();
  }
}
