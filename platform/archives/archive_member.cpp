// One member of an archive read into memory: through libarchive where it
// reads the kind, then through the archivers on the machine, one after the
// other, until one reads it. The archive is
// untrusted: the work is bounded in time and in data decoded, and a member is
// used only when it came through whole, or as far as it is asked for.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/archives/archive_kind.h"
#include "platform/archives/archive_library.h"
#include "platform/archives/archive_tools.h"
#include "platform/archives/archive_watch.h"
#include "platform/archives/archives.h"
#include "platform/archives/self_extractor.h"
#include "platform/archives/volume_set.h"
#include "platform/dos/dos_internal.h"

namespace archives {

using namespace dos;
using namespace dos::internal;

using namespace internal;

namespace {

uint16_t StatusOf(const ArchiveRead& r) {
  switch (r.reason) {
    case ArchiveReason::kFound:
      return kOk;
    case ArchiveReason::kNoMember:
      return kFileNotFound;
    case ArchiveReason::kFileError:
      return r.status;
    default:
      return kDiskReadError;
  }
}

// Whether libarchive's answer ends the chain: the member read, or a reason
// the archivers would give too.
bool Settles(const LibraryRead& lib) {
  switch (lib.reason) {
    case ArchiveReason::kDamaged:
    case ArchiveReason::kNotArchive:
      return false;
    case ArchiveReason::kEncrypted:
      return !lib.unsupported;
    default:
      return true;
  }
}

ArchiveRead Read(File& f, std::string_view path, const std::string_view* names, int nameCount, char* out,
                 int max, const ArchiveReadOptions& options) {
  ArchiveRead r;
  ReadWatch watch(options);
  uint8_t head[kHeadBytes];
  const ssize_t got = pread(f.fd, head, sizeof head, 0);
  const size_t n = got > 0 ? static_cast<size_t>(got) : 0;
  const ContentKind* kind = KindOfContent(head, n);
  const bool atStart = kind != nullptr;
  if (kind == nullptr) kind = KindBehindStub(f.fd);
  if (kind != nullptr) r.kind = kind->name;
  if (IsLaterPart(path, kind, head, n)) {
    r.reason = ArchiveReason::kSplitPart;
    return r;
  }
  // libarchive first where it reads the kind; a failure of its own passes
  // the archive to the archivers.
  LibraryRead lib;
  lib.reason = ArchiveReason::kNotArchive;
  const bool library = kind == nullptr || kind->library;
  if (library) {
    lib = ReadWithLibrary(f.fd, kind, names, nameCount, out, max, watch);
    r.reason = lib.reason;
    r.len = lib.len;
    if (Settles(lib)) return r;
    if ((kind == nullptr || std::strcmp(kind->name, "ZIP") == 0) && EndsSplitZip(f.fd)) {
      r.reason = ArchiveReason::kSplitPart;
      return r;
    }
    if (lib.reason == ArchiveReason::kNotArchive) {
      if (kind == nullptr) return r;
      // A compressed stream that holds no archive: one file, no members.
      if (kind->compressor) {
        r.reason = ArchiveReason::kSingleFile;
        return r;
      }
    }
  }
  if (kind == nullptr) kind = &UnnamedKind();
  char archive[PATH_MAX];
  if (realpath(f.hostPath, archive) == nullptr) {
    r.reason = ArchiveReason::kFileError;
    r.status = StatusOfErrno(errno);
    return r;
  }
  const char* name = r.kind;
  // Only an ARJ has volumes to look for (X.A01 and on, a stat each).
  ToolRequest request{archive, kind, {}, atStart};
  if (std::strcmp(kind->name, "ARJ") == 0) request.volumes = ArjVolumes(archive, head, n);
  int tried = 0;
  ArchiveRead tools = ReadWithTools(request, names, nameCount, out, max, options, watch, tried);
  if (name[0] != '\0') tools.kind = name;
  // libarchive's own word stands where no archiver was run, or where it
  // found damage and the archivers only failed to run or lacked the method.
  const bool libDamaged = library && lib.reason == ArchiveReason::kDamaged && !lib.unsupported;
  if (libDamaged && (tried == 0 || tools.reason == ArchiveReason::kToolFailed ||
                     tools.reason == ArchiveReason::kUnknownMethod)) {
    r.reason = ArchiveReason::kDamaged;
    r.len = 0;
    return r;
  }
  // libarchive, the one reader of the kind, lacks the member's method.
  if (library && lib.unsupported && lib.reason == ArchiveReason::kDamaged && kind->toolCount == 0)
    tools.reason = ArchiveReason::kUnknownMethod;
  return tools;
}

}  // namespace

ArchiveRead ReadArchiveMember(std::string_view path, const std::string_view* names, int nameCount, char* out,
                              int max, const ArchiveReadOptions& options) {
  ArchiveRead r;
  File f;
  r.status = RecordOpen(f, path, 1, OpenMode::Read);
  if (r.status != kOk) {
    r.reason = ArchiveReason::kFileError;
    return r;
  }
  r = Read(f, path, names, nameCount, out, max, options);
  Close(f);
  if (r.reason != ArchiveReason::kFound) r.len = 0;
  r.status = StatusOf(r);
  return r;
}

uint16_t ReadArchiveMember(std::string_view path, const std::string_view* names, int nameCount, char* out,
                           int max, int& len) {
  const ArchiveRead r = ReadArchiveMember(path, names, nameCount, out, max, ArchiveReadOptions{});
  len = r.len;
  return r.status;
}

const char* ArchiveReasonName(ArchiveReason reason) {
  switch (reason) {
    case ArchiveReason::kFound:
      return "found";
    case ArchiveReason::kFileError:
      return "file error";
    case ArchiveReason::kNotArchive:
      return "no archive";
    case ArchiveReason::kNoMember:
      return "no such member";
    case ArchiveReason::kEncrypted:
      return "encrypted";
    case ArchiveReason::kUnknownMethod:
      return "method none decodes";
    case ArchiveReason::kDamaged:
      return "damaged";
    case ArchiveReason::kNeedsTool:
      return "needs a tool";
    case ArchiveReason::kNoTool:
      return "no tool reads it";
    case ArchiveReason::kToolFailed:
      return "tool failed";
    case ArchiveReason::kTooMuch:
      return "too much to unpack";
    case ArchiveReason::kStopped:
      return "stopped";
    case ArchiveReason::kTimedOut:
      return "timed out";
    case ArchiveReason::kTooManyMembers:
      return "too many members";
    case ArchiveReason::kSingleFile:
      return "one compressed file";
    case ArchiveReason::kSplitPart:
      return "later part of a set";
    case ArchiveReason::kTooLong:
      return "member too long";
    case ArchiveReason::kEmptyMember:
      return "member empty";
  }
  return "?";
}

}  // namespace archives
