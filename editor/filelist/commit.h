#pragma once
// Committing an edited list. Everything is asked first (the move choosers
// and the purge questions, in list order), then done on disk in an order
// that a kill at any instant cannot make lose a file or a description:
// stamps; moves, each file arriving whole in its new area and its line in
// that area's list before a copied source goes; one sync of each
// destination; the purges answered Y; the area's list rewritten once (not
// at all when it would come out as it is); its directory synced. When the
// list would change but cannot be replaced, nothing is asked or done and
// the report says so. The sysop may call the save off at any question:
// nothing on disk has changed then, and the list is left as it was. Before
// the disk work, the commit waits while another program holds a list it
// will write open for writing (or leaves its last line unfinished); Esc
// (CommitUi::WaitingForList) or the time limit calls the save off in the
// same way (ListBusy). The writes themselves wait again the same way.
//
// The commit never draws or asks itself: it asks and tells through a
// CommitUi (commit_ui.h).
#include <cstdint>
#include <string>
#include <vector>

#include "editor/filelist/board.h"
#include "editor/filelist/commit_ui.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/move_trouble.h"

struct CommitReport {
  enum class Outcome {
    Done,
    ListReadOnly,  // the list would change but cannot be replaced: nothing done
    DiskFull,      // the disk has no room for the new list: nothing done
    ListTooLong,   // the list holds more lines than a list may: nothing done
    CalledOff,     // the sysop called the save off at a question: nothing done
    ListBusy,      // a list to be written stayed busy (another program's), Esc or the time: nothing done
  };
  Outcome Result = Outcome::Done;
  bool MoveFailed = false;                // a move was refused or failed; its entry stays here
  std::vector<MoveTrouble> MoveTroubles;  // why, for each such move, in order
  // The name of the backup copy made of another program's version of the
  // list (empty: none was made).
  std::string BackupCopy;
  // With ListBusy (or ListStatus lists::kListBusy): the list's name and the
  // program that held it open, when it was named.
  std::string BusyList;
  std::string BusyProgram;
  // How the rewrite of the list went: kOk (written, or left as it was);
  // kDiskFull (the old list stays whole); kOtherVersionNotKept (another
  // program changed it and the backup copy of its version could not be
  // written: the list stays as it is); another status when it could not be
  // written.
  uint16_t ListStatus = 0;
};

CommitReport CommitChanges(AreaList& list, const Board& board, CommitUi& ui);

// Notes the area's list as LoadList has just read it, so that the commit can
// tell the lines another program appends meanwhile from other changes.
// Without it the commit takes the list as it is when the commit starts.
void NoteLoadedList(AreaList& list);
