#pragma once
// zub's whole program in this process on a pseudo-terminal, the terminal
// layer presenting it, and a typing side on the terminal's far side (a
// second thread) that writes keys and reads what comes back. Each time the
// program blocks for input its screen has been presented: the typing side
// is told, with the screen of that moment.
#include <functional>
#include <string>
#include <vector>

namespace bench {

// What one key cost: the bytes sent for it and the cells it changed in
// video memory, and the time from its bytes reaching the terminal to the
// last byte of its screen coming back, split into the key read and decoded,
// the program's work, the present and the bytes on their way to this side.
struct KeyResult {
  std::string kind;
  long bytes = 0;
  int cells = 0;
  double ms = 0;
  double decodeMs = 0, programMs = 0, presentMs = 0, deliveryMs = 0;
  bool ok = false;
};

// The typing side.
class Typist {
 public:
  explicit Typist(int master) : master_(master) {}
  // Reads what arrives until nothing has come for quietMs.
  void ReadFor(int quietMs);
  // Waits until the program has blocked for input `count` times, reading all
  // along; false when timeoutS passes first.
  bool AwaitWait(int count, double timeoutS);
  // Writes the key's bytes and measures it up to the program's next wait.
  KeyResult Type(const std::string& kind, const std::string& bytes);
  // Writes the key's bytes and waits for the program's next wait, reading
  // all along, unmeasured: the keys that set a measurement up.
  bool Press(const std::string& bytes);
  // The lines of the screen the program last presented.
  int ScreenLines();

 private:
  int master_;
  long received_ = 0;
  double lastByte_ = 0;
};

// Runs zub ("zub RA=<ra>") in `dir` on a pty of 80 x lines; `script` types
// once the area chooser waits, and sets `failure` when something did not
// come. Afterwards Esc is typed until zub has ended. The failure, or empty.
std::string RunZubOnPty(const std::string& dir, const std::string& ra, int lines,
                        const std::function<void(Typist&, std::string& failure)>& script);

// The median of the results of one kind, by one of their parts.
double Median(const std::vector<KeyResult>& results, const std::string& kind, double KeyResult::*part);

}  // namespace bench
