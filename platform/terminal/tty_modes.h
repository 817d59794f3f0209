#pragma once
// Byte strings that switch terminal modes, shared by the normal and the
// signal-time restore.
namespace term {

// xterm mouse modes: press and release, drag, any motion, SGR encoding.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// Bracketed paste: a pasted text comes between ESC[200~ and ESC[201~.
constexpr char kPasteOn[] = "\x1b[?2004h";
constexpr char kPasteOff[] = "\x1b[?2004l";
// DECSCUSR: the terminal's own cursor shape.
constexpr char kCursorDefault[] = "\x1b[0 q";
// Linux console: the bell's default pitch and length.
constexpr char kLinuxBellDefault[] = "\x1b[10]\x1b[11]";

// Writes all of the bytes, retrying after signals; safe in a signal handler.
void WriteAll(int fd, const char* bytes, int len);
void WriteText(int fd, const char* text);

}  // namespace term
