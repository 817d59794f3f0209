#pragma once
// The commit on the screen: its texts on line 2, the move chooser and the
// purge question; and the notice the area chooser shows after it.
#include "common/text.h"
#include "console/console.h"
#include "editor/filelist/board.h"
#include "editor/filelist/commit.h"

class ScreenCommitUi : public CommitUi {
 public:
  ScreenCommitUi(Console& console, const Board& board) : console_(console), board_(board) {}
  void Saving() override;
  int16_t ChooseMoveTarget(const FileEntry& e, std::string_view sourcePath) override;
  PurgeAnswer AskPurge(const FileEntry& e) override;
  void Stamping(const FileEntry& e) override;
  void MoveRefused(const FileEntry& e) override;
  void MovesUndone() override;
  bool WaitingForList(const BusyList& busy) override;

 private:
  Console& console_;
  const Board& board_;
};

// The line-2 text the area chooser shows after a commit (empty: none): the
// list could not be replaced, a move did not happen and why, or a backup
// copy was kept of another program's version of the list.
Text<80> ChooserNoticeOf(const CommitReport& report);
// The line-2 text the list screen shows after a save called off because a
// list stayed busy.
Text<80> BusyNoticeOf(const CommitReport& report);
// "waiting for PROGRAM (pid N) to close FILES.BBS   Esc stops", filled
// with blanks to 80 characters.
Text<80> WaitingText(const BusyList& busy);
