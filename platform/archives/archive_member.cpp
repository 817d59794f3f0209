// One member of an archive read into memory: through libarchive where it
// reads the kind, else through an archiver on the machine. The archive is
// untrusted: the work is bounded in time and in data decoded, and a member is
// used only when it came through whole, or as far as it is asked for.
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/archives/archive_kind.h"
#include "platform/archives/archive_library.h"
#include "platform/archives/archive_tools.h"
#include "platform/archives/archive_watch.h"
#include "platform/archives/archives.h"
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

ArchiveRead Read(File& f, const std::string_view* names, int nameCount, char* out, int max,
                 const ArchiveReadOptions& options) {
  ArchiveRead r;
  ReadWatch watch(options);
  uint8_t head[kHeadBytes];
  const ssize_t got = pread(f.fd, head, sizeof head, 0);
  const ContentKind* kind = KindOfContent(head, got > 0 ? static_cast<size_t>(got) : 0);
  if (kind != nullptr) r.kind = kind->name;
  if (kind == nullptr || kind->library) {
    const LibraryRead lib =
        ReadWithLibrary(f.fd, kind != nullptr && kind->zeroEnd, names, nameCount, out, max, watch);
    r.reason = lib.reason;
    r.len = lib.len;
    // Known by its first bytes but not to libarchive, or a method it lacks.
    const bool toTools = lib.unsupported || (lib.reason == ArchiveReason::kNotArchive && kind != nullptr);
    if (!toTools) return r;
    if (kind == nullptr) kind = &UnnamedKind();
  }
  char archive[PATH_MAX];
  if (realpath(f.hostPath, archive) == nullptr) {
    r.reason = ArchiveReason::kFileError;
    r.status = StatusOfErrno(errno);
    return r;
  }
  const char* name = r.kind;
  r = ReadWithTool(archive, *kind, names, nameCount, out, max, options, watch);
  if (name[0] != '\0') r.kind = name;
  return r;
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
  r = Read(f, names, nameCount, out, max, options);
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
  }
  return "?";
}

}  // namespace archives
