// One member of an archive read into memory through libarchive. The archive
// is untrusted: nothing is extracted, the members passed on the way and the
// data decoded to pass them are bounded, and any damage refuses the archive.
#include "platform/dos/archive_member.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos/dos_internal.h"

namespace dos {

using namespace internal;

namespace {

constexpr int kMaxMembers = 10000;
// Member data decoded only to get past members before the chosen one.
constexpr int64_t kMaxPassed = int64_t{256} << 20;

struct Source {
  int fd;
  uint8_t block[65536];
};

la_ssize_t ReadBlock(archive*, void* data, const void** buf) {
  auto* s = static_cast<Source*>(data);
  *buf = s->block;
  for (;;) {
    const ssize_t r = read(s->fd, s->block, sizeof s->block);
    if (r >= 0 || errno != EINTR) return r < 0 ? ARCHIVE_FATAL : r;
  }
}

la_int64_t SeekTo(archive*, void* data, la_int64_t offset, int whence) {
  const off_t at = lseek(static_cast<Source*>(data)->fd, static_cast<off_t>(offset), whence);
  return at < 0 ? ARCHIVE_FATAL : at;
}

// Skips forward, never past the end of the file: what lies beyond is
// missing, and the reader then sees the archive truncated.
la_int64_t SkipBytes(archive*, void* data, la_int64_t request) {
  const int fd = static_cast<Source*>(data)->fd;
  const off_t here = lseek(fd, 0, SEEK_CUR);
  const off_t end = lseek(fd, 0, SEEK_END);
  if (here < 0 || end < 0) return 0;
  const off_t to = end - here < request ? end : here + static_cast<off_t>(request);
  return lseek(fd, to, SEEK_SET) < 0 ? 0 : to - here;
}

using Support = int (*)(archive*);
constexpr Support kFilters[] = {archive_read_support_filter_gzip,     archive_read_support_filter_bzip2,
                                archive_read_support_filter_xz,       archive_read_support_filter_lzma,
                                archive_read_support_filter_compress, archive_read_support_filter_zstd,
                                archive_read_support_filter_lz4};
constexpr Support kFormats[] = {archive_read_support_format_zip,  archive_read_support_format_lha,
                                archive_read_support_format_rar,  archive_read_support_format_rar5,
                                archive_read_support_format_7zip, archive_read_support_format_cab,
                                archive_read_support_format_tar};

// Registers the decoders built into the library; one that it would run as an
// outside program is left out, so an upload never starts a program.
bool AddDecoders(archive* a) {
  for (Support add : kFilters) {
    archive* probe = archive_read_new();
    const bool builtIn = probe != nullptr && add(probe) == ARCHIVE_OK;
    archive_read_free(probe);
    if (builtIn && add(a) != ARCHIVE_OK) return false;
  }
  for (Support add : kFormats) {
    if (add(a) != ARCHIVE_OK) return false;
  }
  return true;
}

// The member's last path component ("/" and "\" both separate), and whether
// it lies in the archive's top folder ("./" and a leading "/" left aside).
std::string_view LastComponent(std::string_view path, bool& top) {
  while (path.starts_with("./") || path.starts_with(".\\") || path.starts_with('/') || path.starts_with('\\'))
    path.remove_prefix(path[0] == '.' ? 2 : 1);
  const size_t sep = path.find_last_of("/\\");
  top = sep == std::string_view::npos;
  return top ? path : path.substr(sep + 1);
}

// The rank of a member among the names asked for (lower is better), or -1.
int RankOf(archive_entry* e, const std::string_view* names, int nameCount) {
  if (archive_entry_filetype(e) != AE_IFREG) return -1;
  const char* path = archive_entry_pathname(e);
  if (path == nullptr) return -1;
  bool top = false;
  const std::string_view last = LastComponent(path, top);
  for (int i = 0; i < nameCount; ++i) {
    if (SameIgnoringCase(last, names[i])) return 2 * i + (top ? 0 : 1);
  }
  return -1;
}

// Where the data can be passed without decoding it (a seek over stored
// sizes), the next header skips it; otherwise it is decoded here, counted.
bool PassData(archive* a, archive_entry* e, int64_t& passed) {
  const int format = archive_format(a) & ARCHIVE_FORMAT_BASE_MASK;
  const bool seekable =
      format == ARCHIVE_FORMAT_ZIP || format == ARCHIVE_FORMAT_TAR || format == ARCHIVE_FORMAT_LHA;
  if ((seekable && archive_filter_count(a) == 1 && archive_entry_size_is_set(e)) ||
      archive_entry_is_encrypted(e))
    return true;
  for (;;) {
    const void* block;
    size_t size;
    la_int64_t offset;
    const int r = archive_read_data_block(a, &block, &size, &offset);
    if (r == ARCHIVE_EOF) return true;
    if (r < ARCHIVE_WARN) return false;
    passed += static_cast<int64_t>(size);
    if (passed > kMaxPassed) return false;
  }
}

bool ReadData(archive* a, char* out, int max, int& len) {
  len = 0;
  while (len < max) {
    const la_ssize_t r = archive_read_data(a, out + len, static_cast<size_t>(max - len));
    if (r < 0) return false;
    if (r == 0) break;
    len += static_cast<int>(r);
  }
  return true;
}

uint16_t FindMember(archive* a, const std::string_view* names, int nameCount, char* out, int max, int& len) {
  int best = INT_MAX;
  int64_t passed = 0;
  archive_entry* e = nullptr;
  for (int members = 0;; ++members) {
    const int r = archive_read_next_header(a, &e);
    if (r == ARCHIVE_EOF) break;
    if (r < ARCHIVE_WARN || members >= kMaxMembers) return kDiskReadError;
    const int rank = RankOf(e, names, nameCount);
    if (rank >= 0 && rank < best) {
      if (archive_entry_is_encrypted(e) || !ReadData(a, out, max, len)) return kDiskReadError;
      best = rank;
      if (best == 0) return kOk;
    }
    if (!PassData(a, e, passed)) return kDiskReadError;
  }
  return best == INT_MAX ? kFileNotFound : kOk;
}

}  // namespace

uint16_t ReadArchiveMember(std::string_view path, const std::string_view* names, int nameCount, char* out,
                           int max, int& len) {
  len = 0;
  File f;
  uint16_t status = RecordOpen(f, path, 1, OpenMode::Read);
  if (status != kOk) return status;
  static Source source;
  source.fd = f.fd;
  archive* a = archive_read_new();
  status = kDiskReadError;
  if (a != nullptr && AddDecoders(a) && archive_read_set_read_callback(a, ReadBlock) == ARCHIVE_OK &&
      archive_read_set_seek_callback(a, SeekTo) == ARCHIVE_OK &&
      archive_read_set_skip_callback(a, SkipBytes) == ARCHIVE_OK &&
      archive_read_set_callback_data(a, &source) == ARCHIVE_OK && archive_read_open1(a) == ARCHIVE_OK) {
    status = FindMember(a, names, nameCount, out, max, len);
  }
  archive_read_free(a);
  Close(f);
  if (status != kOk) len = 0;
  return status;
}

}  // namespace dos
