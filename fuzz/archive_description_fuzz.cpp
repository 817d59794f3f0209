// The archive description reader on an upload of any bytes: read as an
// archive, and read as the text of a description member.
#include <string_view>

#include "editor/filelist/archive_description.h"
#include "fuzz/fuzz_tree.h"

namespace {

void CheckLines(const DescriptionLines& lines) {
  for (const auto& line : lines) {
    for (char c : line.View()) Require(static_cast<unsigned char>(c) >= 32 && c != 127);
    Require(line.Empty() || line.View().back() != ' ');
  }
  if (!lines.empty()) Require(!lines.front().Empty() && !lines.back().Empty() && lines.front().At(1) != ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFuzzFile("UPLOAD.ARC", data, size);
  DescriptionLines lines;
  const bool found =
      ReadArchiveDescription(FuzzDir() + "UPLOAD.ARC", lines).reason == archives::ArchiveReason::kFound;
  Require(found != lines.empty());
  CheckLines(lines);
  DescriptionTextLines(std::string_view(reinterpret_cast<const char*>(data), size), lines);
  CheckLines(lines);
  return 0;
}
