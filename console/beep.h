#pragma once
// The beep of both programs: a tone of 880 Hz for 200 ms on the speaker.
void Beep();
// zub's alert: the beep twice.
void BeepTwice();
