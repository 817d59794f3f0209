// Reading FILES.RA and FLSEARCH.CTL into the board's table of file areas.
#include "editor/filelist/area_catalogue_file.h"

#include <algorithm>

#include "common/file_utils.h"
#include "editor/filelist/join_path.h"
#include "platform/dos/dos.h"

namespace {

constexpr uint16_t kAreaRecordSize = 126;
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

// The next slot; past the most a table holds, the last slot again.
AreaSlot& NextSlot(AreaTableRecord& table) {
  if (table.Count < kMaxAreas) return table.Add();
  return table.Slot[static_cast<size_t>(table.Count)];
}

CatalogueResult Failed(const char* file, uint16_t status) {
  return {CatalogueStatus::ReadFailed, file, status};
}

// An open refused (access denied) because the name is a directory, FIFO or
// device: kNotRegularFile, which says more.
uint16_t OpenRefusal(std::string_view path, uint16_t status) {
  if (status != dos::kAccessDenied) return status;
  dos::SearchRec rec;
  const bool found = dos::FindFirst(path, dos::kDirectory | dos::kSysFile, rec) == dos::kOk;
  const bool plain = !found || (rec.attr & (dos::kDirectory | dos::kSysFile)) == 0;
  dos::FindClose(rec);
  return plain ? status : dos::kNotRegularFile;
}

CatalogueResult NoMapping(std::string_view systemDir, const char* file) {
  CatalogueResult r{CatalogueStatus::NoDriveMapping, file};
  r.Drive = dos::UnmappedDrive(systemDir);
  return r;
}

// Whether an open's status says there is no such file there (so the next
// catalogue may be looked for), rather than one that cannot be opened.
bool NotThere(uint16_t status) { return status == dos::kFileNotFound || status == dos::kPathNotFound; }

CatalogueResult ReadFilesRa(dos::File& catalogue, AreaTableRecord& table) {
  for (;;) {
    uint8_t record[kAreaRecordSize];
    // Every record is read: the catalogue's end, or a last record cut
    // short, ends the reading; a read that fails is reported.
    const uint16_t status = dos::RecordRead(catalogue, record);
    if (status == dos::kDiskReadError) break;
    if (status != dos::kOk) {
      dos::Close(catalogue);
      return Failed("FILES.RA", status);
    }
    const std::string_view name = FieldText(record, kNameAt, kNameMax);
    const std::string_view fileDir = FieldText(record, kFileDirAt, kDirMax);
    const std::string_view listDir = FieldText(record, kListDirAt, kDirMax);
    if (name.empty() || NoDirectory(fileDir)) continue;
    AreaSlot& slot = NextSlot(table);
    slot.Name = name;
    slot.FileDir = WithBackslash(fileDir);
    slot.ListDir = NoDirectory(listDir) ? slot.FileDir : WithBackslash(listDir);
  }
  if (const uint16_t status = dos::Close(catalogue); status != dos::kOk) return Failed("FILES.RA", status);
  return {CatalogueStatus::Read, "FILES.RA"};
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

CatalogueResult ReadFlsearchCtl(std::string_view systemDir, AreaTableRecord& table) {
  constexpr const char* kFile = "FLSEARCH.CTL";
  dos::File catalogue;
  const uint16_t status = dos::TextOpenRead(catalogue, JoinPath(systemDir, "flsearch.ctl"));
  // A path not found: the system directory itself is not there.
  if (status == dos::kPathNotFound) return {CatalogueStatus::NoSystemDir, kFile};
  if (status == dos::kInvalidDrive) return NoMapping(systemDir, kFile);
  if (status == dos::kFileNotFound) return {CatalogueStatus::NoFlsearchCtl, kFile};
  if (status != dos::kOk) return Failed(kFile, OpenRefusal(JoinPath(systemDir, "flsearch.ctl"), status));
  while (!dos::TextEof(catalogue)) {
    char line[kCtlLineWidth];
    int len = 0;
    if (const uint16_t read = dos::TextReadLine(catalogue, line, kCtlLineWidth, len); read != dos::kOk) {
      dos::Close(catalogue);
      return Failed(kFile, read);
    }
    TakeCtlLine(table, std::string_view(line, static_cast<size_t>(len)));
  }
  if (const uint16_t closed = dos::Close(catalogue); closed != dos::kOk) return Failed(kFile, closed);
  return {CatalogueStatus::Read, kFile};
}

}  // namespace

CatalogueResult ReadAreaCatalogue(std::string_view systemDir, AreaTableRecord& table) {
  table = AreaTableRecord{};
  dos::File catalogue;
  CatalogueResult result;
  const Text<255> inSystemDir = JoinPath(systemDir, "files.ra");
  const uint16_t openedHere = dos::RecordOpen(catalogue, "Files.ra", kAreaRecordSize, dos::OpenMode::Read);
  const bool here = openedHere == dos::kOk;
  if (!here && !NotThere(openedHere)) return Failed("FILES.RA", OpenRefusal("Files.ra", openedHere));
  const uint16_t opened =
      here ? dos::kOk : dos::RecordOpen(catalogue, inSystemDir, kAreaRecordSize, dos::OpenMode::Read);
  if (opened == dos::kInvalidDrive) return NoMapping(systemDir, "FILES.RA");
  if (opened != dos::kOk && !NotThere(opened)) return Failed("FILES.RA", OpenRefusal(inSystemDir, opened));
  if (opened == dos::kOk) {
    const int32_t bytes = FileSizeOf(here ? std::string_view("Files.ra") : inSystemDir.View());
    result = ReadFilesRa(catalogue, table);
    result.CutShort = bytes % kAreaRecordSize != 0;
  } else {
    result = ReadFlsearchCtl(systemDir, table);
  }
  if (result.Status == CatalogueStatus::Read && table.Count == 0) result.Status = CatalogueStatus::NoAreas;
  return result;
}

std::string NoDriveMappingText(char drive) {
  return std::string("drive ") + drive + ": has no ZUB_DRIVE_" + drive + " mapping";
}

std::string CatalogueReadFailedText(const CatalogueResult& result) {
  std::string why;
  switch (result.IoStatus) {
    case dos::kAccessDenied:
      why = "access denied";
      break;
    case dos::kNotRegularFile:
      why = "not a plain file";
      break;
    case dos::kReadFault:
    case dos::kDiskReadError:
      why = "read error";
      break;
    default:
      why = "error " + std::to_string(result.IoStatus);
  }
  return std::string("cannot read ") + result.File + " (" + why + ")";
}
