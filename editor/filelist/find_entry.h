#pragma once
// Finding a text in the list: the entries whose name, description or
// continuation line hold it, letters of either case alike in the board's
// code page.
#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/filelist/file_list.h"
#include "platform/charset/code_page.h"

// True when `text` (of up to 80 characters: a longer one is looked at in its
// first 80) holds `part`, letters of either case alike in `page`; an empty
// part is held by no text.
bool HoldsText(std::string_view text, std::string_view part, const charset::CodePage& page);

// A text looked for in many texts, folded once, as HoldsText looks for it.
struct Needle;
class TextFinder {
 public:
  TextFinder(std::string_view part, const charset::CodePage& page);
  ~TextFinder();
  TextFinder(const TextFinder&) = delete;
  TextFinder& operator=(const TextFinder&) = delete;
  // Whether `text`, of any length and all of it looked at, holds the part
  // (as a file's name holds it for FindEntry).
  bool HeldBy(std::string_view text) const;

 private:
  std::unique_ptr<Needle> needle_;
};

// The first entry after entry `after` (0..Count) whose text holds `part`,
// going on from entry 1 past the end of the list and ending with `after`
// itself; 0 when none does or `part` is empty. A file or comment line is
// looked at in its name and its description apart, a continuation line in
// its line as the screen shows it.
int32_t FindEntry(const AreaList& list, int32_t after, std::string_view part, const charset::CodePage& page);
