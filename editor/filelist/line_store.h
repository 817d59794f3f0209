#pragma once
// The bytes of a list's lines, stored together: an entry keeps where its line
// lies instead of a string of its own, which would cost a heap block and
// the string itself for each of tens of thousands of lines. A store only
// grows: a line given another text is kept anew and the old bytes stay,
// so an entry copied into the undo history still reads the line it had.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A line's bytes in a LineStore (none: an empty line). Reading it needs the
// store alive, which the list that made it and every copy of that list
// keep: an entry taken out of a list is read while the list, or a copy of
// it, lives. 16 bytes, as every entry holds one: a line is at most
// kMaxLineBytes long, and its layout packed in 4 bytes.
class LineText {
 public:
  LineText() = default;

  std::string_view View() const { return {data_, size_}; }
  operator std::string_view() const { return View(); }  // NOLINT: reads as the line it is
  std::string Copy() const { return std::string(View()); }
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  char operator[](size_t i) const { return data_[i]; }
  std::string_view substr(size_t pos, size_t n = std::string_view::npos) const {
    return View().substr(pos, n);
  }

  bool operator==(const LineText& other) const { return View() == other.View(); }
  bool operator==(std::string_view other) const { return View() == other; }

  // How the line lays out its name and description (0-based, within its
  // first 80 bytes, or past them for a long name), worked out once when its list keeps it, as every save
  // asks it of every line.
  struct Layout {
    bool byWord : 1 = false;       // the name is the line's first word
    bool quoted : 1 = false;       // that word is a name in double quotes
    bool startsBlank : 1 = false;  // the line starts with a blank or a tab
    // Where the name as written ends (past a closing quote): within the
    // first 80 bytes, or a long name's 255 and its quotes.
    uint16_t nameEnd : 13 = 12;
    uint16_t descriptionStart = 14;  // where the description starts
    bool operator==(const Layout&) const = default;
  };
  Layout layout;
  static constexpr size_t kMaxLineBytes = UINT32_MAX;

 private:
  friend class LineStore;
  LineText(const char* data, size_t size) : size_(static_cast<uint32_t>(size)), data_(data) {}

  uint32_t size_ = 0;
  const char* data_ = nullptr;
};

class LineStore {
 public:
  // A copy of `bytes` kept for as long as the store lives; of a line longer
  // than kMaxLineBytes (4 GiB), its first kMaxLineBytes.
  LineText Keep(std::string_view bytes);
  // Makes room for `bytes` more in one block, so that what is kept next
  // lies together (a list's bytes as loaded, in one piece).
  void Reserve(size_t bytes);
  // Where the next bytes kept go, and the bytes kept since `mark` when they
  // lie together in one block (else an empty view with no data).
  const char* Mark() const { return free_; }
  std::string_view Since(const char* mark) const;
  // Bytes the store took from the heap.
  size_t Bytes() const { return held_; }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  const char* start_ = nullptr;  // the block being filled
  char* free_ = nullptr;         // its unused end
  size_t room_ = 0;
  size_t held_ = 0;
};
