// The block move of the tagged files behind a file, and inserting a new comment line.
#include "editor/filelist/block_move.h"

#include <vector>

#include "editor/filelist/continuation.h"

namespace {

EntryOrder TaggedBehindOrder(const AreaList& list, int32_t at) {
  const int32_t anchor = FileOfEntry(list, at);

  // The order of taking the tagged files above the anchor from the top, then
  // those below it from the end, each put directly after the anchor's lines,
  // made in one pass: after the anchor come the tagged files below it in
  // their order, then those above it from the nearest one up. A file moves
  // with its continuation lines; the anchor stays, tagged or not.
  using Lines = EntryOrder;
  Lines stay;
  Lines below;
  std::vector<Lines> above;
  size_t afterAnchor = 0;
  for (int32_t i = 1, last = 0; i <= list.Count(); i = last + 1) {
    last = LastLineWith(list, i);
    const bool tagged = list.At(i).Tag && i != anchor;
    Lines* to = !tagged ? &stay : i < anchor ? &above.emplace_back() : &below;
    for (int32_t j = i; j <= last; ++j) to->push_back(j);
    if (i == anchor) afterAnchor = stay.size();
  }
  for (auto it = above.rbegin(); it != above.rend(); ++it) below.insert(below.end(), it->begin(), it->end());
  stay.insert(stay.begin() + static_cast<std::ptrdiff_t>(afterAnchor), below.begin(), below.end());
  return stay;
}

}  // namespace

EntryOrder MoveTaggedBehind(AreaList& list, int32_t at) {
  EntryOrder order = TaggedBehindOrder(list, at);
  for (FileEntry& e : list.Entries) e.Tag = false;
  ApplyOrder(list, order);
  return order;
}

void InsertCommentLine(AreaList& list, int32_t at, const DateTime& stamp) {
  list.Insert(at, CommentEntry(list.Count() == 0 ? stamp : list.At(at).Date));
}
