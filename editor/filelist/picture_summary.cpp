#include "editor/filelist/picture_summary.h"

#include <cstdint>

#include "common/file_utils.h"
#include "common/text.h"
#include "editor/filelist/list_line.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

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

}  // namespace

void PictureSummary(FileEntry& e, std::string_view fileDir) {
  const Text<12> name = OnDiskName(e);
  if (!NameIsSafe(name)) return;
  const Text<255> path = JoinPath(fileDir, name);

  dos::File file;
  if (dos::RecordOpen(file, path, kHeaderSize, dos::OpenMode::Read) != dos::kOk) return;

  if (FileSizeOf(path) < kSmallestPicture) {
    CheckIo(dos::Close(file));
    return;
  }
  uint8_t header[kHeaderSize];
  CheckIo(dos::RecordRead(file, header));
  CheckIo(dos::Close(file));

  const unsigned colours = 2u << (header[10] & 7);
  Text<255> summary;
  AppendNumber(summary, Word(header + 6));
  summary.Append('x');
  AppendNumber(summary, Word(header + 8));
  summary.Append('x');
  AppendNumber(summary, colours);
  summary.Append(' ');
  summary.Append(e.Description);
  e.Description = summary;
}
