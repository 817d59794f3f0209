#pragma once
// The scrolling pick list of both programs: options and items in; the item
// chosen, the key that ended the run and the marks out.
#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "console/console.h"
#include "console/function_ref.h"
#include "console/key.h"

// A set of key values: a typed ╚ and Up (both 200) are different keys.
class KeySet {
 public:
  KeySet() = default;
  KeySet(std::initializer_list<Key> keys) {
    for (const Key k : keys) Add(k);
  }
  bool Has(Key k) const { return codes_[static_cast<size_t>(k.kind)].test(k.code); }
  void Add(Key k) { codes_[static_cast<size_t>(k.kind)].set(k.code); }
  void Clear() {
    for (auto& c : codes_) c.reset();
  }

 private:
  // The codes in the set, one bitset for each kind.
  std::array<std::bitset<256>, static_cast<size_t>(Key::Kind::Paste) + 1> codes_{};
};

// Sees every key before the pick list does, with the highlighted item's
// number; it may change the key (key::kNone: the key is ignored). The hook
// is referred to, not kept: it must outlive the runs of the options.
using PickHook = FunctionRef<void(Key& key, int index)>;

// What steers a run. A value-initialised record is all zeros and empty
// sets; callers start from DefaultPickOptions().
struct PickOptions {
  uint8_t FrameX = 0;    // 0: centred
  uint8_t FrameY = 0;    // 0: line 7
  bool XIsLeft = false;  // FrameX is the frame's left column, else its right one
  uint8_t Rows = 0;      // 0: 10
  uint8_t Width = 0;     // the width items are shown in; 0: the longest item's + 1
  bool EscAllowed = false;
  bool BoardItems = false;  // the items are board texts, shown in its code page
  int16_t FrameStyle = 0;
  uint8_t FrameFg = 0, FrameBg = 0;
  uint8_t ItemBg = 0, ItemFg = 0;
  uint8_t HighFg = 0, HighBg = 0;
  uint8_t LeftMark = 0;  // beside the highlighted item
  uint8_t RightMark = 0;
  uint8_t ToggleMark = 0;  // beside a marked item
  bool ToggleAllowed = false;
  KeySet EndKeys;
  KeySet ToggleKeys;
  PickHook Hook;  // none when empty
  // The item highlighted at the start (1.., a larger one is the last), on
  // the page paging down from the first would show it on.
  int StartItem = 1;
};

struct PickResult {
  int Chosen = 0;                 // the item highlighted at the end, 1..; 0 when the run could not be shown
  Key LastKey;                    // the key that ended the run, as the hook left it
  std::array<bool, 256> Marks{};  // index 1-255: the items toggled on
};

// The start-up values (the colour or monochrome set by IsColourScreen).
PickOptions DefaultPickOptions(const Console& console);

// Shows the items (where marks are allowed, a count above 255 shows the
// first 255) until an end key,
// or Esc or the right button where allowed. A run that cannot be shown (no
// items, a frame outside the 80 columns, no row left on the screen) draws
// nothing, reads no key and ends at once with Chosen 0, LastKey key::kNone
// and no marks.
// A character of the upper half typed on the keyboard (ü, ╚) does nothing
// unless the hook turns it into another key. A resize ends the run at once,
// unseen by the hook, with LastKey key::kResize and the highlighted item:
// the caller draws its screen at the new size and runs it again from there.
PickResult PickList(Console& console, const PickOptions& options, std::span<const std::string_view> items);
// Draws the run as it starts (the highlight on StartItem) and reads no key:
// a pick list shown again beneath another after a resize.
void ShowPickList(Console& console, const PickOptions& options, std::span<const std::string_view> items);
