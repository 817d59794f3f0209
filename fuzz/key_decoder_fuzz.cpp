// The key decoder on any terminal input: the first byte picks the terminal
// family and character set, the rest is decoded event by event.
#include <string>

#include "fuzz/fuzz_tree.h"
#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  term::FlavourOfTerm(std::string(reinterpret_cast<const char*>(data), size).c_str());
  term::DecoderSetup setup;
  setup.flavour = static_cast<term::KeyFlavour>(data[0] % 3);
  setup.utf8 = (data[0] & 4) != 0;
  const uint8_t* p = data + 1;
  int len = static_cast<int>(size - 1);
  while (len > 0) {
    term::InputEvent ev;
    int n = term::DecodeInput(p, len, false, setup, ev);
    Require(n >= 0 && n <= len);
    // Nothing more comes: a complete read always moves on.
    if (n == 0) n = term::DecodeInput(p, len, true, setup, ev);
    Require(n > 0 && n <= len);
    if (ev.kind == term::InputEvent::Kind::Mouse) Require(ev.mouse.button <= 3);
    p += n;
    len -= n;
  }
  return 0;
}
