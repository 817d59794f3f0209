#include "editor/shell/area_catalogue.h"

#include <algorithm>

#include "common/file_utils.h"
#include "editor/filelist/list_line.h"
#include "editor/listscreen/alert_line.h"
#include "editor/shell/start_up.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr uint16_t kAreaRecordSize = 126;
constexpr int kAreaRecordsRead = 200;
constexpr int kCtlLineWidth = 80;

// The three fields of a FILES.RA record used here, each a length byte and
// the characters: the name (31 at most), file and list directory (40).
constexpr int kNameAt = 0, kNameMax = 31;
constexpr int kFileDirAt = 32, kListDirAt = 73, kDirMax = 40;

// A length-byte text within its field; a length beyond the field is read as
// the whole field, never as bytes of the next one.
std::string_view FieldText(const uint8_t* record, int at, int max) {
  const int len = std::min<int>(record[at], max);
  return {reinterpret_cast<const char*>(record + at + 1), static_cast<size_t>(len)};
}

// A directory text that names no directory: empty or only blanks (which
// would make the area's directory the root or the current one).
bool NoDirectory(std::string_view dir) { return dir.find_first_not_of(' ') == std::string_view::npos; }

// A directory ending in a backslash.
Text<kAreaDirMax> WithBackslash(std::string_view dir) {
  Text<kAreaDirMax> d = dir;
  if (d.Empty() || d.At(d.Length()) != '\\') d.Append('\\');
  return d;
}

// The next slot: one more, but past 100 the last slot again.
AreaSlot& NextSlot(AreaTableRecord& table) {
  if (table.Count < kMaxAreas) ++table.Count;
  return table.Slot[table.Count];
}

void ReadFilesRa(dos::File& catalogue, AreaTableRecord& table) {
  for (int r = 1; r <= kAreaRecordsRead; ++r) {
    uint8_t record[kAreaRecordSize];
    // The catalogue may hold fewer records: its end, or a last record cut
    // short, ends the reading; a read that fails is reported.
    const uint16_t status = dos::RecordRead(catalogue, record);
    if (status == dos::kDiskReadError) break;
    CheckIo(status);
    const std::string_view name = FieldText(record, kNameAt, kNameMax);
    const std::string_view fileDir = FieldText(record, kFileDirAt, kDirMax);
    const std::string_view listDir = FieldText(record, kListDirAt, kDirMax);
    if (name.empty() || NoDirectory(fileDir)) continue;
    AreaSlot& slot = NextSlot(table);
    slot.Name = name;
    slot.FileDir = WithBackslash(fileDir);
    slot.ListDir = NoDirectory(listDir) ? slot.FileDir : WithBackslash(listDir);
  }
  CheckIo(dos::Close(catalogue));
}

// One line: a directory, blanks, and the name with "_" for each blank. A line
// without a blank, or starting with one, names no directory and takes no
// slot.
void TakeCtlLine(AreaTableRecord& table, std::string_view line) {
  const size_t first = line.find(' ');
  if (first == std::string_view::npos || first == 0) return;
  AreaSlot& slot = NextSlot(table);
  slot.FileDir = WithBackslash(line.substr(0, first));
  slot.ListDir = slot.FileDir;
  Text<80> name = line.substr(line.rfind(' ') + 1);
  for (int i = 0; i < name.Length(); ++i)
    if (name.ch[i] == '_') name.ch[i] = ' ';
  slot.Name = name;
}

void ReadFlsearchCtl(Board& board) {
  dos::File catalogue;
  const uint16_t status = dos::TextOpenRead(catalogue, JoinPath(board.SystemDir, "flsearch.ctl"));
  // A path not found or a drive without a mapping: the system directory
  // itself is not there.
  if (status == dos::kPathNotFound || status == dos::kInvalidDrive)
    FatalError(board, "System directory not found!");
  if (status != dos::kOk) FatalError(board, "FLSEARCH.CTL not found!");
  while (!dos::TextEof(catalogue)) {
    char line[kCtlLineWidth];
    int len = 0;
    CheckIo(dos::TextReadLine(catalogue, line, kCtlLineWidth, len));
    TakeCtlLine(board.AreaTable, std::string_view(line, static_cast<size_t>(len)));
  }
  CheckIo(dos::Close(catalogue));
}

}  // namespace

Text<80> BuildAreaTable(Board& board) {
  Text<80> notice;
  board.AreaTable = AreaTableRecord{};
  dos::File catalogue;
  const Text<255> inSystemDir = JoinPath(board.SystemDir, "files.ra");
  const bool here = dos::RecordOpen(catalogue, "Files.ra", kAreaRecordSize, dos::OpenMode::Read) == dos::kOk;
  if (here || dos::RecordOpen(catalogue, inSystemDir, kAreaRecordSize, dos::OpenMode::Read) == dos::kOk) {
    // A catalogue whose last record is cut short gives its whole records.
    const int32_t bytes = FileSizeOf(here ? std::string_view("Files.ra") : inSystemDir.View());
    if (bytes % kAreaRecordSize != 0 && bytes < kAreaRecordSize * kAreaRecordsRead)
      notice = SpacedAlertText("FILES.RA IS CUT SHORT");
    ReadFilesRa(catalogue, board.AreaTable);
  } else {
    ReadFlsearchCtl(board);
  }
  // The chooser needs at least one area.
  if (board.AreaTable.Count == 0) FatalError(board, "No file areas found!");
  return notice;
}
