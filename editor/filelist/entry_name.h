#pragma once
// An entry's name: up to 255 bytes (a long name of a Linux area; a DOS name
// holds 12), which also knows whether it still holds what the load read
// from the entry's line, as an EntryText does. A name of up to 15 bytes
// lies in the entry itself; a longer one takes a heap block of its own
// (compact_name.h); the mark rides in the name's spare bit.
#include <string_view>

#include "common/text.h"
#include "editor/filelist/compact_name.h"

constexpr int kMaxNameLength = 255;

class EntryName {
 public:
  EntryName() = default;
  EntryName(std::string_view s) { Assign(s); }  // NOLINT: implicit, as a Text is
  template <int M>
  EntryName(const Text<M>& t) {  // NOLINT
    Assign(t.View());
  }
  EntryName& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  template <int M>
  EntryName& operator=(const Text<M>& t) {
    Assign(t.View());
    return *this;
  }

  int Length() const { return static_cast<int>(text_.size()); }
  bool Empty() const { return text_.empty(); }
  std::string_view View() const { return text_.View(); }
  operator std::string_view() const { return text_.View(); }  // NOLINT
  char At(int i) const { return (i >= 1 && i <= Length()) ? text_.data()[i - 1] : '\0'; }
  bool operator==(std::string_view s) const { return View() == s; }
  template <int M>
  bool operator==(const Text<M>& other) const {
    return View() == other.View();
  }
  bool operator==(const EntryName& other) const { return text_ == other.text_; }

  // Set by the load right after it read the name from the entry's line.
  void MarkAsRead() { text_.SetMark(true); }
  bool AsRead() const { return text_.Mark(); }

 private:
  // A new value clears the mark.
  void Assign(std::string_view s) { text_ = s; }
  CompactName text_;
};

static_assert(static_cast<size_t>(kMaxNameLength) == CompactName::kMaxLength);

// A name outside an entry: as long as an entry's.
using NameText = Text<kMaxNameLength>;
