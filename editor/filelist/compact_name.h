#pragma once
// A file name of up to 255 bytes in 16 bytes: a name of up to 15 bytes (a
// DOS name holds 12) lies in the object itself, a longer one in a heap
// block of its own. An entry holds two names, and a list tens of thousands
// of entries, so this halves what a std::string (32 bytes) would take.
// The bytes are kept as given, NUL bytes included; a longer value keeps its
// first 255 bytes. One spare bit rides along for the owner's use (an
// EntryName's mark): copies take it, a new value clears it.
#include <cstddef>
#include <cstdint>
#include <string_view>

class CompactName {
 public:
  static constexpr size_t kMaxLength = 255;
  static constexpr size_t kInline = 15;  // the longest name kept in the object

  CompactName() = default;
  CompactName(std::string_view s) { Assign(s); }  // NOLINT: implicit, as a string is
  CompactName(const CompactName& other);
  CompactName(CompactName&& other) noexcept;
  CompactName& operator=(const CompactName& other);
  CompactName& operator=(CompactName&& other) noexcept;
  CompactName& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  ~CompactName() { Release(); }

  size_t size() const { return OnHeap() ? static_cast<uint8_t>(bytes_[kHeapLength]) : (tag() & kLengthBits); }
  bool empty() const { return size() == 0; }
  const char* data() const { return OnHeap() ? HeapData() : bytes_; }
  std::string_view View() const { return {data(), size()}; }
  operator std::string_view() const { return View(); }  // NOLINT: reads as the name it is

  // The names' bytes alone; the spare bit does not count.
  bool operator==(const CompactName& other) const { return View() == other.View(); }
  bool operator==(std::string_view s) const { return View() == s; }

  bool Mark() const { return (tag() & kMarkBit) != 0; }
  void SetMark(bool on) { SetTag(static_cast<uint8_t>(on ? tag() | kMarkBit : tag() & ~kMarkBit)); }

  // Whether the name took a heap block (longer than kInline bytes).
  bool OnHeap() const { return (tag() & kHeapBit) != 0; }

 private:
  // The last byte is the tag: the length of a name kept inline (0-15), the
  // heap bit, the mark. On the heap, the block's address is in the first
  // bytes and the length in the byte after it.
  static constexpr size_t kTag = 15;
  static constexpr size_t kHeapLength = sizeof(char*);
  static constexpr uint8_t kLengthBits = 0x0F;
  static constexpr uint8_t kHeapBit = 0x40;
  static constexpr uint8_t kMarkBit = 0x80;

  uint8_t tag() const { return static_cast<uint8_t>(bytes_[kTag]); }
  void SetTag(uint8_t t) { bytes_[kTag] = static_cast<char>(t); }
  const char* HeapData() const;
  void Assign(std::string_view s);
  // Takes this value's bytes (and mark), the object holding none.
  void CopyFrom(const CompactName& other);
  void Release();

  char bytes_[16] = {};
};

static_assert(sizeof(CompactName) == 16);
