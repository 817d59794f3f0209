// The reason text of an "unread" line, for each way an archive read can fail.
#include "editor/batch/unread_reason.h"

#include "editor/filelist/archive_description.h"
#include "platform/dos/dos.h"

namespace {

// Seconds only when they come out even: 30000 gives "30 s", 1500 stays "1500 ms" rather than
// losing its half second.
std::string Seconds(std::chrono::milliseconds t) {
  const auto ms = t.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
  return std::to_string(ms) + " ms";
}

std::string FileErrorText(uint16_t status) {
  switch (status) {
    case dos::kAccessDenied:
      return "cannot be read (access denied)";
    // A missing file and a missing path read the same here: the file was found earlier, and its
    // name no longer leads to it.
    case dos::kFileNotFound:
    case dos::kPathNotFound:
      return "gone while read";
    default:
      return "cannot be read (error " + std::to_string(status) + ")";
  }
}

}  // namespace

// `timeLimit` serves the timeout text alone and has to be the limit the read ran under, or the
// line names a wrong time.
std::string UnreadReason(const archives::ArchiveRead& read, std::chrono::milliseconds timeLimit) {
  using R = archives::ArchiveReason;
  // `tool` is dereferenced at once, whatever the reason, so it must not be null; an empty one gets
  // the general wording.
  const std::string tool = *read.tool != '\0' ? read.tool : "the archiver";
  switch (read.reason) {
    case R::kTimedOut:
      return "timed out after " + Seconds(timeLimit);
    case R::kToolFailed:
      return tool + " could not be started";
    case R::kDamaged:
      return "damaged";
    case R::kTooMuch:
      return "too much to unpack before its FILE_ID.DIZ";
    case R::kTooLong:
      // Whole division: a limit that is no multiple of 1024 would be shown rounded down.
      return "FILE_ID.DIZ over " + std::to_string(kMaxDescriptionBytes / 1024) + " KB";
    case R::kEncrypted:
      return "encrypted";
    case R::kUnknownMethod:
      return "its FILE_ID.DIZ uses a method no installed reader decodes";
    case R::kNeedsTool:
      return std::string("needs ") + read.package + " to read " + read.kind;
    case R::kNoTool:
      return std::string("no archiver reads ") + read.kind;
    case R::kTooManyMembers:
      return "too many members to list";
    case R::kFileError:
      return FileErrorText(read.status);
    default:
      return archives::ArchiveReasonName(read.reason);
  }
}
