// The names of one directory found regardless of letter case: see
// dir_names.h.
#include "platform/dos/dir_names.h"

#include <algorithm>

#include "platform/dos/name_hash.h"

namespace dos::internal {

namespace {

constexpr size_t kLeastSlots = 16;

// Room kept after a read for the few names added while an operation uses
// it (the files a commit moves in), so that the first of them
// copies none of the others: the bytes of a few hundred names, and slots
// for as many.
constexpr size_t kRoomForAddedBytes = 4096;
constexpr size_t kRoomForAddedNames = 256;
// The most room a directory's size takes before its read: a directory
// that once held far more names may keep its size.
constexpr size_t kMostReserved = size_t{16} << 20;

unsigned char Upper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

bool IsTemporaryForm(std::string_view name) { return name.substr(0, 5) == ".zub-"; }

}  // namespace

size_t DirNames::HashOf(std::string_view name) { return static_cast<size_t>(NameHash(name)); }

bool DirNames::SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void DirNames::Clear() {
  bytes_.clear();
  slots_.clear();
  live_ = removed_ = deadBytes_ = appended_ = 0;
  temporaries_.clear();
}

long DirNames::Find(std::string_view name) const {
  if (slots_.empty()) return -1;
  const size_t mask = slots_.size() - 1;
  for (size_t i = HashOf(name) & mask;; i = (i + 1) & mask) {
    const uint32_t s = slots_[i];
    if (s == kEmpty) return -1;
    if (s != kRemoved && NameAt(s) == name) return static_cast<long>(i);
  }
}

void DirNames::Add(std::string_view name) {
  if (name.empty() || name.size() > 255 || Find(name) >= 0) return;
  // At most half the slots in use, removed ones counted.
  if ((live_ + removed_ + 1) * 2 > slots_.size()) {
    size_t size = kLeastSlots;
    while (size < (live_ + 1) * 4) size *= 2;
    Rebuild(size);
  }
  const size_t at = bytes_.size();
  bytes_ += static_cast<char>(name.size());
  bytes_ += name;
  const size_t mask = slots_.size() - 1;
  size_t i = HashOf(name) & mask;
  while (slots_[i] != kEmpty && slots_[i] != kRemoved) i = (i + 1) & mask;
  if (slots_[i] == kRemoved) --removed_;
  slots_[i] = static_cast<uint32_t>(at + 2);
  ++live_;
  if (IsTemporaryForm(name)) temporaries_.emplace_back(name);
}

void DirNames::Remove(std::string_view name) {
  const long i = Find(name);
  if (i < 0) return;
  slots_[static_cast<size_t>(i)] = kRemoved;
  --live_;
  ++removed_;
  deadBytes_ += name.size() + 1;
  if (IsTemporaryForm(name)) std::erase(temporaries_, name);
  // The bytes of removed names go once they are most of what is kept.
  if (deadBytes_ > 4096 && deadBytes_ * 2 > bytes_.size()) Rebuild(slots_.size());
}

void DirNames::Reserve(size_t bytes) { bytes_.reserve(std::min(bytes, kMostReserved) + kRoomForAddedBytes); }

void DirNames::Append(std::string_view name) {
  if (name.empty() || name.size() > 255) return;
  bytes_ += static_cast<char>(name.size());
  bytes_ += name;
  ++appended_;
}

void DirNames::TableOfAppended() {
  size_t size = kLeastSlots;
  while (size < (appended_ + kRoomForAddedNames) * 2) size *= 2;
  slots_.assign(size, kEmpty);
  // The top byte of each placed name's hash, for this build alone: a name
  // is compared with one in its way only when their bytes match, so the
  // build seldom goes back to the names' block, a cache miss each time.
  std::vector<uint8_t> tags(size);
  const size_t mask = size - 1;
  bool twice = false;
  for (size_t at = 0; at < bytes_.size(); at += 1 + static_cast<unsigned char>(bytes_[at])) {
    const uint32_t slot = static_cast<uint32_t>(at + 2);
    const std::string_view name = NameAt(slot);
    const uint64_t hash = NameHash(name);
    const auto tag = static_cast<uint8_t>(hash >> 56);
    size_t i = static_cast<size_t>(hash) & mask;
    bool seen = false;
    for (; slots_[i] != kEmpty; i = (i + 1) & mask)
      seen = seen || (tags[i] == tag && NameAt(slots_[i]) == name);
    tags[i] = tag;
    if (seen) {
      twice = true;
      deadBytes_ += name.size() + 1;
      continue;
    }
    slots_[i] = slot;
    ++live_;
    if (IsTemporaryForm(name)) temporaries_.emplace_back(name);
  }
  appended_ = 0;
  // The bytes of names appended twice go with the next rebuild.
  if (twice) Rebuild(size);
}

void DirNames::Fit() {
  if (appended_ > 0) {
    TableOfAppended();
  } else {
    size_t size = kLeastSlots;
    while (size < (live_ + kRoomForAddedNames) * 2) size *= 2;
    Rebuild(size);
  }
  // A rebuild leaves that room already. Names appended whole are copied
  // once into it when the room reserved for them is short, or more than
  // twice what they take: room reserved and not written to takes no memory.
  const size_t room = bytes_.size() + kRoomForAddedBytes;
  if (bytes_.capacity() < room || bytes_.capacity() > room + std::max(bytes_.size(), kRoomForAddedBytes)) {
    std::string fitted;
    fitted.reserve(room);
    fitted += bytes_;
    bytes_.swap(fitted);
  }
}

void DirNames::Rebuild(size_t size) {
  std::string bytes;
  bytes.reserve(bytes_.size() - deadBytes_ + kRoomForAddedBytes);
  std::vector<uint32_t> slots(size, kEmpty);
  const size_t mask = size - 1;
  for (const uint32_t s : slots_) {
    if (s == kEmpty || s == kRemoved) continue;
    const std::string_view name = NameAt(s);
    size_t i = HashOf(name) & mask;
    while (slots[i] != kEmpty) i = (i + 1) & mask;
    slots[i] = static_cast<uint32_t>(bytes.size() + 2);
    bytes += static_cast<char>(name.size());
    bytes += name;
  }
  bytes_ = std::move(bytes);
  slots_ = std::move(slots);
  removed_ = 0;
  deadBytes_ = 0;
}

}  // namespace dos::internal
