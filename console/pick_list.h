#pragma once
// The scrolling pick list of both programs, steered by PickListOptions.
#include <cstdint>

struct KeySet {
  uint8_t bits[32];
  bool Has(uint8_t k) const { return (bits[k >> 3] >> (k & 7)) & 1; }
  void Add(uint8_t k) { bits[k >> 3] = static_cast<uint8_t>(bits[k >> 3] | (1u << (k & 7))); }
  void Clear() {
    for (auto& b : bits) b = 0;
  }
};

using PickHook = void (*)(uint8_t& key, int index);

struct PickListOptionRecord {
  uint8_t FrameX;
  uint8_t FrameY;
  bool XIsLeft;
  uint8_t Rows;
  uint8_t Width;
  bool EscAllowed;
  int16_t FrameStyle;
  uint8_t FrameFg, FrameBg;
  uint8_t ItemBg, ItemFg;
  uint8_t HighFg, HighBg;
  uint8_t LeftMark;
  uint8_t RightMark;
  uint8_t ToggleMark;
  bool ToggleAllowed;
  KeySet EndKeys;
  KeySet ToggleKeys;
  PickHook Hook;
};

extern PickListOptionRecord PickListOptions;
extern uint8_t LastKey;
extern bool Marks[256];  // index 1-255
extern int Chosen;

// The start-up values (colour or monochrome sets by IsColourScreen).
void PickListInit();
void DoNothingHook(uint8_t& key, int index);

// items: count texts, each itemWidth + 1 bytes (a length byte and up to
// itemWidth characters), as an array of Text<itemWidth> lays them out.
// A length byte above itemWidth counts as itemWidth; a count above 255 shows
// the first 255 items. A run that cannot be shown (no items, an itemWidth
// outside 1-255, a frame outside the 80 columns, no row left on the screen)
// draws nothing, reads no key and ends at once with LastKey 0, Chosen 0 and
// no marks.
// A character of the upper half typed on the keyboard (ü, ╚) does nothing
// unless the hook turns it into another key.
void PickList(const void* items, int itemWidth, int count);
