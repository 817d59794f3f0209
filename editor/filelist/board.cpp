// Setting the board's start stamp and reading its command line.
#include "editor/filelist/board.h"

#include "platform/dos/dos.h"

void TakeStartStamp(Board& board) {
  const dos::SystemTime t = dos::GetSystemTime();
  board.StartStamp = DateTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
  board.StartStampPacked = PackTime(board.StartStamp);
}

void ReadCommandLine(Board& board) {
  for (int i = 1; i <= dos::ParamCount(); ++i) {
    Text<255> param = dos::ParamStr(i);
    UpcaseLetters(param);
    RemoveChar(param, ' ');
    if (param.View().substr(0, 3) != "RA=") continue;
    Text<80>& dir = board.SystemDir;
    dir = param.View().substr(3);
    // A backslash that would not fit is left off.
    if (dir.Empty() || dir.At(dir.Length()) != '\\') dir.Append('\\');
  }
}
