// CompactName's heap blocks: made for a name longer than fits inline, and
// given back when the name changes or goes.
#include "editor/filelist/compact_name.h"

#include <algorithm>
#include <cstring>

const char* CompactName::HeapData() const {
  const char* block = nullptr;
  std::memcpy(&block, bytes_, sizeof block);
  return block;
}

void CompactName::Assign(std::string_view s) {
  // s may be this name's own bytes: the new value is made before the old
  // one is given back.
  const size_t n = std::min(s.size(), kMaxLength);
  char made[sizeof bytes_] = {};
  if (n <= kInline) {
    if (n > 0) std::memcpy(made, s.data(), n);
    made[kTag] = static_cast<char>(n);
  } else {
    char* block = new char[n];
    std::memcpy(block, s.data(), n);
    std::memcpy(made, &block, sizeof block);
    made[kHeapLength] = static_cast<char>(n);
    made[kTag] = static_cast<char>(kHeapBit);
  }
  Release();
  std::memcpy(bytes_, made, sizeof bytes_);
}

void CompactName::CopyFrom(const CompactName& other) {
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  if (!other.OnHeap()) return;
  const size_t n = other.size();
  char* block = new char[n];
  std::memcpy(block, other.HeapData(), n);
  std::memcpy(bytes_, &block, sizeof block);
}

void CompactName::Release() {
  if (OnHeap()) delete[] HeapData();
  std::memset(bytes_, 0, sizeof bytes_);
}

CompactName::CompactName(const CompactName& other) { CopyFrom(other); }

CompactName::CompactName(CompactName&& other) noexcept {
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  std::memset(other.bytes_, 0, sizeof other.bytes_);
}

CompactName& CompactName::operator=(const CompactName& other) {
  if (this != &other) {
    Release();
    CopyFrom(other);
  }
  return *this;
}

CompactName& CompactName::operator=(CompactName&& other) noexcept {
  if (this != &other) {
    Release();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
  }
  return *this;
}
