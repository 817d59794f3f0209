// Finding a text in a list of any bytes: the input's first line is the text
// looked for, the rest the list's lines. Every entry FindEntry finds, from
// every cursor, is the one a plain look at each entry in turn finds.
#include <string>
#include <string_view>
#include <vector>

#include "editor/filelist/continuation.h"
#include "editor/filelist/find_entry.h"
#include "editor/filelist/list_line.h"
#include "fuzz/fuzz_tree.h"

namespace {

const charset::CodePage kPage;  // 437

// Character by character, the letters folded.
bool PlainHolds(std::string_view text, std::string_view part) {
  if (part.empty()) return false;
  for (size_t at = 0; at + part.size() <= text.size(); ++at) {
    size_t k = 0;
    while (k < part.size() && kPage.FoldedByte(static_cast<uint8_t>(text[at + k])) ==
                                  kPage.FoldedByte(static_cast<uint8_t>(part[k])))
      ++k;
    if (k == part.size()) return true;
  }
  return false;
}

bool PlainEntryHolds(const AreaList& list, int32_t i, std::string_view part) {
  const FileEntry& e = list.At(i);
  if (IsContinuationLine(list, i)) return PlainHolds(ShownLine(e.Line), part);
  return PlainHolds(e.Name, part) || PlainHolds(e.Description, part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find('\n');
  const std::string_view part = input.substr(0, end);
  AreaList list;
  for (size_t from = end == std::string_view::npos ? input.size() : end + 1; from < input.size();) {
    size_t next = input.find('\n', from);
    if (next == std::string_view::npos) next = input.size();
    list.Append(EntryOfLine(list, input.substr(from, next - from), DateTime{}));
    from = next + 1;
    if (list.Count() == 64) break;
  }
  for (int32_t after = 0; after <= list.Count(); ++after) {
    int32_t expected = 0;
    for (int32_t k = 1; k <= list.Count() && expected == 0; ++k) {
      const int32_t i = (after + k - 1) % list.Count() + 1;
      if (PlainEntryHolds(list, i, part)) expected = i;
    }
    Require(FindEntry(list, after, part, kPage) == expected);
  }
  return 0;
}
