#pragma once
// An entry's name or description: a Text<N> that also knows whether it
// still holds what the load read from the entry's line, so that a save
// tells the tens of thousands of entries left alone from the few edited
// without comparing each with its line. Any change clears the mark; a copy
// takes it along with the text (an entry copied with its line). The mark
// rides in the top bit of the length byte, which a text of at most 127
// characters never uses, so an entry grows by nothing.
#include <cstdint>
#include <string_view>

#include "common/text.h"

template <int N>
class EntryText {
  static_assert(N <= 127, "the length byte's top bit is the mark");

 public:
  EntryText() = default;
  EntryText(std::string_view s) : text_(s) {}  // NOLINT: implicit, as a Text is
  template <int M>
  EntryText(const Text<M>& t) : text_(t) {}  // NOLINT
  EntryText& operator=(std::string_view s) {
    text_ = s;
    return *this;
  }
  template <int M>
  EntryText& operator=(const Text<M>& t) {
    text_ = t;
    return *this;
  }

  int Length() const { return text_.len & kLength; }
  bool Empty() const { return Length() == 0; }
  std::string_view View() const { return {text_.ch, static_cast<size_t>(Length())}; }
  operator std::string_view() const { return View(); }  // NOLINT
  operator Text<N>() const { return Text<N>(View()); }  // NOLINT
  // The text's whole room of N bytes (past its end: what was there before).
  const char* Room() const { return text_.ch; }
  char At(int i) const { return (i >= 1 && i <= Length()) ? text_.ch[i - 1] : '\0'; }
  bool operator==(std::string_view s) const { return View() == s; }
  template <int M>
  bool operator==(const Text<M>& other) const {
    return View() == other.View();
  }
  bool operator==(const EntryText& other) const { return View() == other.View(); }

  // Set by the load right after it read the text from the entry's line.
  void MarkAsRead() { text_.len = static_cast<uint8_t>(text_.len | kMark); }
  bool AsRead() const { return (text_.len & kMark) != 0; }

 private:
  static constexpr uint8_t kMark = 0x80;
  static constexpr uint8_t kLength = 0x7F;
  Text<N> text_;
};
