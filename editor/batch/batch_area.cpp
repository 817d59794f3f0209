// Loading an area for a batch command, and the words for a DOS status.
#include "editor/batch/batch_area.h"

#include "common/text.h"
#include "editor/batch/batch_text.h"
#include "editor/filelist/area_catalogue_file.h"
#include "editor/filelist/load_list.h"
#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

// Turns one catalogue slot into a loaded list, or into words saying why it could not be had.
// LoadAreaList sets the two directories, opens the list file and hands it to LoadList only when
// the open gave kOk; a failure at either stage ends the load with its reason in problem.
// StatusText supplies the words for a bare DOS status. LoadAreaList prints no message itself, so
// its caller has to report problem, for which SayAboutArea writes the line.
std::string StatusText(uint16_t status) {
  switch (status) {
    case dos::kFileNotFound:
      return "not found";
    case dos::kPathNotFound:
      return "path not found";
    case dos::kAccessDenied:
      return "access denied";
    case dos::kInvalidDrive:
      return "drive without a ZUB_DRIVE_ mapping";
    case dos::kReadFault:
    case dos::kDiskReadError:
      return "read error";
    case dos::kDiskWriteError:
      return "write error";
    case dos::kDiskFull:
      return "disk full";
    case dos::kNotRegularFile:
      return "not a plain file";
    case dos::kDirectoryUnreadable:
      return "it cannot be searched";
    case dos::kUnsafeLink:
      return "a link zub does not write through";
    case dos::kListFull:
      return "the list would pass " + std::to_string(kMaxEntries) + " lines";
    default:
      return "error " + std::to_string(status);
  }
}

// The area's name is converted with the board's own code page, while what is printed as given, so
// callers pass it already in UTF-8.
void SayAboutArea(std::FILE* err, const Board& board, const AreaSlot& area, const std::string& what) {
  std::fprintf(err, "zub: %s: %s\n", Utf8OfBoardText(area.Name, board.TextPage).c_str(), what.c_str());
}

bool LoadAreaList(const Board& board, int slot, AreaList& list, std::string& problem,
                  const LoadTakes& takes) {
  const AreaSlot& area = board.AreaTable.Slot[static_cast<size_t>(slot)];
  list.FileDir = area.FileDir;
  list.ListDir = area.ListDir;
  const Text<255> listPath = ListPathOf(list.ListDir);
  const std::string shownList = Utf8OfPcText(listPath);
  dos::File listFile;
  bool absent = false;
  const uint16_t opened = lists::TextOpenList(listFile, listPath, absent);
  // Asked before the open's status is looked at, so that a drive without a mapping is reported as
  // such, whatever status the open returned.
  if (const char drive = dos::UnmappedDrive(list.ListDir); drive != '\0') {
    problem = NoDriveMappingText(drive);
    return false;
  }
  if (opened == dos::kPathNotFound) {
    problem = "the list directory " + Utf8OfPcText(list.ListDir) + " is not there";
    return false;
  }
  if (opened == dos::kDirectoryUnreadable) {
    problem = "cannot read the list directory " + Utf8OfPcText(list.ListDir);
    return false;
  }
  // An absent list has to come back from the open as kOk to load as empty; any other status ends
  // the load here.
  if (opened != dos::kOk) {
    problem = "cannot read " + shownList + " (" + StatusText(opened) + ")";
    return false;
  }
  switch (LoadList(list, listFile, board.StartStamp, PatternsOfArea(board.Options.Ignore, slot), takes)) {
    case LoadStatus::Loaded:
      return true;
    case LoadStatus::TooManyFiles:
      problem = shownList + " holds more than " + std::to_string(kMaxEntries) + " lines";
      return false;
    case LoadStatus::ReadFailed:
      problem = "cannot read " + shownList + " (" + StatusText(dos::kReadFault) + ")";
      return false;
    case LoadStatus::DirectoryUnread:
      // The list's own drive passed the test above, but the files may lie on another one, so their
      // drive is tested separately.
      if (const char drive = dos::UnmappedDrive(list.FileDir); drive != '\0') {
        problem = NoDriveMappingText(drive);
        return false;
      }
      problem = "cannot read the file directory " + Utf8OfPcText(list.FileDir);
      return false;
  }
  return false;
}
