// Replacing a list: prepared before anything is asked, so that a list that
// cannot be replaced is known then; done under the list's exclusive lock
// from its bytes at that moment, with every line other programs append
// meanwhile carried into the new file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/lists/list_internal.h"

namespace lists {

using namespace internal;

namespace {

// Whether a file of `bytes` would pass the size limit set for this process.
bool PastSizeLimit(int64_t bytes) {
  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  if (static_cast<uint64_t>(bytes) <= static_cast<uint64_t>(limit.rlim_cur)) return false;
  errno = EFBIG;
  return true;
}

// Makes the temporary of r in the directory of the file t names, with
// `reserve` bytes of disk taken for it. The room is taken past the file's
// end, which stays at 0, so that the rewrite ends the file where the list
// ends and has no surplus to give back unless it is large. A size limit the
// room would pass fails here, as taking the room as the file's size would.
uint16_t MakeTemp(ListReplace& r, const ListTarget& t, int64_t reserve) {
  char temp[kHostMax];
  const int fd = CreateTemp(t.real, temp);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kPathNotFound : WriteStatusOfErrno(errno);
  RegisterCreated(fd, temp);
  r.tempFd = fd;
  r.tempPath = temp;
  r.absent = t.absent;
  if (reserve <= 0) return kOk;
  ChangePoint();
  if (DiskFull() || PastSizeLimit(reserve) ||
      (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(reserve)) != 0 && errno != EOPNOTSUPP &&
       errno != ENOSYS)) {
    const uint16_t status = WriteStatusOfErrno(errno);
    CancelListReplace(r);
    return status;
  }
  return kOk;
}

bool InOneDirectory(const char* a, const char* b) {
  char dirA[kHostMax];
  char dirB[kHostMax];
  DirectoryOf(a, dirA);
  DirectoryOf(b, dirB);
  return std::strcmp(dirA, dirB) == 0;
}

// The file t names may be replaced (kOk also when there is none).
uint16_t MayReplace(const ListTarget& t) {
  if (t.absent) return kOk;
  char probe[kHostMax];
  std::strcpy(probe, t.real);
  return ReplacedFile(probe);
}

}  // namespace

void CancelListReplace(ListReplace& r) {
  // A way out of the program may have removed the temporary, and closed it.
  if (r.tempFd >= 0 && UnregisterCreated(r.tempFd, r.tempPath.c_str())) {
    unlink(r.tempPath.c_str());
    close(r.tempFd);
  }
  r.tempFd = -1;
  r.tempPath.clear();
}

uint16_t PrepareListReplace(ListReplace& r, std::string_view path, int64_t reserve) {
  CancelListReplace(r);
  r.path = path;
  ListTarget t;
  uint16_t status = ResolveList(path, t);
  if (status == kOk) status = MayReplace(t);
  return status != kOk ? status : MakeTemp(r, t, reserve);
}

uint16_t ReplaceList(ListReplace& r, const ListBuilder& build, ListWriteReport& report,
                     const ListWait& wait) {
  report = ListWriteReport{};
  if (r.tempFd < 0) return kFileNotOpen;
  std::string keptName;
  uint16_t status = kLockViolation;
  for (StartsAgain starts; starts.Next();) {
    ListTarget t;
    status = ResolveList(r.path, t);
    // A link aimed elsewhere since: the temporary goes where the list lies.
    if (status == kOk && !InOneDirectory(t.real, r.tempPath.c_str())) {
      CancelListReplace(r);
      status = MakeTemp(r, t, 0);
    }
    HeldList h;
    if (status == kOk && !t.absent) status = HoldList(t.real, LOCK_EX, h, t.absent, true, r.known);
    if (status == kOk) status = MayReplace(t);
    if (status != kOk) break;
    const ListBuild b = build(t.absent ? std::string_view() : h.Bytes());
    // The pieces may lie in the bytes read: they are written before the
    // carry adds to those.
    const std::vector<std::string_view> out =
        b.pieces.empty() ? std::vector<std::string_view>{b.content} : b.pieces;
    if (t.absent ? PiecesSize(out) == 0 : PiecesAre(out, h.Bytes())) break;  // it stays as it is
    if (b.keepOther && !h.Bytes().empty()) {
      status = WriteBackupCopyHost(t.real, h.Bytes(), keptName);
      if (status != kOk) {
        report.keptStatus = status;
        status = kOtherVersionNotKept;
        break;
      }
    }
    status = RewriteHeld(h, t, r.tempFd, r.tempPath.c_str(), out, report, wait, r.ownEnd);
    if (status == kStartAgain) {
      report = ListWriteReport{};
      status = kLockViolation;
      continue;
    }
    if (report.written) {
      // The temporary is the list now.
      close(r.tempFd);
      r.tempFd = -1;
      r.tempPath.clear();
    }
    break;
  }
  if (report.keptName.empty()) report.keptName = keptName;
  r.known = {};
  CancelListReplace(r);
  return status;
}

uint16_t ReplaceList(ListReplace& r, std::string_view loaded, std::string_view content,
                     ListWriteReport& report, const ListWait& wait) {
  const std::string base(loaded);
  const std::string mine(content);
  r.ownEnd = loaded.size();
  r.known = base;
  return ReplaceList(
      r,
      [&](std::string_view now) {
        ListBuild b{mine, false};
        if (now.size() >= base.size() && now.compare(0, base.size(), base) == 0)
          b.content.append(now.substr(base.size()));
        else
          b.keepOther = true;
        return b;
      },
      report, wait);
}

}  // namespace lists
