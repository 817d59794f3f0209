// The line store: keeping a line's bytes in growing blocks and reading back what was kept.
#include "editor/filelist/line_store.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Lines go into blocks of this size; a longer line gets a block of its own.
// A block this big is mapped by the allocator page by page as it fills, so
// the unused end of the last one costs no memory.
constexpr size_t kBlockBytes = size_t{256} * 1024;

}  // namespace

LineText LineStore::Keep(std::string_view bytes) {
  bytes = bytes.substr(0, LineText::kMaxLineBytes);
  if (bytes.empty()) return {};
  if (bytes.size() > room_) {
    const size_t size = std::max(kBlockBytes, bytes.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    held_ += size;
    if (bytes.size() >= kBlockBytes) {
      // A line of a block's size keeps the block to itself; the one being
      // filled goes on.
      std::memcpy(blocks_.back().get(), bytes.data(), bytes.size());
      return {blocks_.back().get(), bytes.size()};
    }
    start_ = free_ = blocks_.back().get();
    room_ = size;
  }
  char* at = free_;
  std::memcpy(at, bytes.data(), bytes.size());
  free_ += bytes.size();
  room_ -= bytes.size();
  return {at, bytes.size()};
}

void LineStore::Reserve(size_t bytes) {
  if (bytes <= room_) return;
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
  held_ += bytes;
  start_ = free_ = blocks_.back().get();
  room_ = bytes;
}

std::string_view LineStore::Since(const char* mark) const {
  const std::less<const char*> before;
  if (mark == nullptr || before(mark, start_) || before(free_, mark)) return {};
  return {mark, static_cast<size_t>(free_ - mark)};
}
