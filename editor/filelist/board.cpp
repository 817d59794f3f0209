#include "editor/filelist/board.h"

#include "platform/dos/dos.h"

void TakeStartStamp(Board& board) {
  const dos::SystemTime t = dos::GetSystemTime();
  board.StartStamp = DateTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
  board.StartStampPacked = PackTime(board.StartStamp);
}
