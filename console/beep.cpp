// The beep on the speaker (880 Hz for 200 ms), and zub's alert of two beeps.
#include "console/beep.h"

#include "platform/pc/pc.h"

void Beep() {
  pc::Sound(880);
  pc::Delay(200);
  pc::NoSound();
}

void BeepTwice() {
  Beep();
  Beep();
}
