#pragma once
// The names of one directory's entries, found without regard to letter case
// (a-z and A-Z taken as the same): a hash table of offsets into one block of
// name bytes, about 25 bytes a name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos::internal {

class DirNames {
 public:
  void Clear();
  // Adds a name (nothing when it is there already, in its exact case).
  void Add(std::string_view name);
  // Takes room for the names of a directory about to be read whole, from
  // its size (for most file systems more than its names take; room never
  // written to takes no memory).
  void Reserve(size_t bytes);
  // Takes a name of a directory being read whole, after Clear(): the names
  // are found only after Fit().
  void Append(std::string_view name);
  // Removes a name given in its exact case (nothing when it is not there).
  void Remove(std::string_view name);
  // Gives up the room kept for names to come but for that of a few; after
  // Append, makes the names found (a name appended twice counts once).
  void Fit();

  size_t Count() const { return live_; }
  // Names of the form of zub's temporary files (".zub-"): few, and kept
  // apart, so that looking for stale ones passes over no other name.
  size_t Temporaries() const { return temporaries_.size(); }
  const std::vector<std::string>& TemporaryNames() const { return temporaries_; }
  // Bytes in use.
  size_t Bytes() const { return bytes_.capacity() + slots_.capacity() * sizeof(uint32_t); }

  // Calls f(std::string_view) for each name equal to `name` regardless of
  // case, in no particular order.
  template <typename F>
  void ForEachOfAnyCase(std::string_view name, F&& f) const {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(name) & mask;; i = (i + 1) & mask) {
      const uint32_t s = slots_[i];
      if (s == kEmpty) return;
      if (s != kRemoved && SameLetters(NameAt(s), name)) f(NameAt(s));
    }
  }
  // Calls f(std::string_view) for every name, in no particular order: in
  // the order the bytes hold them when every name there is live (a pass
  // through memory in order, not one cache miss a name), else through the
  // table.
  template <typename F>
  void ForEach(F&& f) const {
    if (deadBytes_ == 0 && appended_ == 0) {
      for (size_t at = 0; at < bytes_.size(); at += 1 + static_cast<unsigned char>(bytes_[at]))
        f(NameAt(static_cast<uint32_t>(at + 2)));
      return;
    }
    for (const uint32_t s : slots_)
      if (s != kEmpty && s != kRemoved) f(NameAt(s));
  }

 private:
  // A slot holds 0 (empty), 1 (a removed name) or 2 + the offset of a name's
  // length byte in bytes_.
  static constexpr uint32_t kEmpty = 0;
  static constexpr uint32_t kRemoved = 1;

  static size_t HashOf(std::string_view name);
  static bool SameLetters(std::string_view a, std::string_view b);
  std::string_view NameAt(uint32_t slot) const {
    const size_t at = slot - 2;
    return {bytes_.data() + at + 1, static_cast<unsigned char>(bytes_[at])};
  }
  // The slot holding this very name, or -1.
  long Find(std::string_view name) const;
  // Lays the names out anew in a table of `size` slots (a power of two).
  void Rebuild(size_t size);
  // Makes the table for the names appended.
  void TableOfAppended();

  std::string bytes_;  // each name: its length (one byte), then its bytes
  std::vector<uint32_t> slots_;
  size_t live_ = 0;
  size_t removed_ = 0;
  size_t deadBytes_ = 0;  // bytes of removed names still in bytes_
  std::vector<std::string> temporaries_;
  size_t appended_ = 0;  // names appended and not yet in the table
};

}  // namespace dos::internal
