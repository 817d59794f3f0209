// The summary of a GIF picture read from its header.
#include "editor/filelist/picture_summary.h"

#include <cstdint>

#include "common/file_utils.h"
#include "common/text.h"
#include "editor/filelist/join_path.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"

namespace {

constexpr uint16_t kHeaderSize = 11;  // signature, width, height, packed fields
constexpr int32_t kSmallestPicture = 16;

// Decimal digits without leading zeros, at most the first four of them.
void AppendNumber(Text<255>& out, unsigned value) {
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = n - 1, kept = 0; i >= 0 && kept < 4; --i, ++kept) out.Append(digits[i]);
}

unsigned Word(const uint8_t* b) { return static_cast<unsigned>(b[0] | b[1] << 8); }

// The length of a picture summary ("640x480x256 ") the text starts with:
// three numbers joined by "x" and a blank; 0 when it starts with none.
size_t SummaryLength(std::string_view text) {
  size_t i = 0;
  for (int number = 0; number < 3; ++number) {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start || i >= text.size() || text[i] != (number < 2 ? 'x' : ' ')) return 0;
    ++i;
  }
  return i;
}

}  // namespace

bool PictureSummary(FileEntry& e, std::string_view fileDir) {
  const std::string name(OnDiskName(e));
  if (!NameIsSafe(name)) return false;
  const Text<255> path = JoinPath(fileDir, name);

  dos::File file;
  if (dos::RecordOpen(file, path, kHeaderSize, dos::OpenMode::Read) != dos::kOk) return false;
  if (FileSizeOf(path) < kSmallestPicture) {
    CheckIo(dos::Close(file));
    return false;
  }
  uint8_t header[kHeaderSize];
  CheckIo(dos::RecordRead(file, header));
  CheckIo(dos::Close(file));
  // Only a GIF picture has a size to tell: its signature says so.
  const std::string_view signature(reinterpret_cast<const char*>(header), 6);
  if (signature != "GIF87a" && signature != "GIF89a") return false;

  const unsigned colours = 2u << (header[10] & 7);
  Text<255> summary;
  AppendNumber(summary, Word(header + 6));
  summary.Append('x');
  AppendNumber(summary, Word(header + 8));
  summary.Append('x');
  AppendNumber(summary, colours);
  summary.Append(' ');
  // A summary the description starts with already is replaced.
  summary.Append(e.Description.View().substr(SummaryLength(e.Description)));
  e.Description = summary;
  return true;
}
