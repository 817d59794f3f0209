// Reading an archive's members through libarchive. The library is opened
// the first time an archive is read, not at start-up: with the libraries it
// brings (XML, ICU, the compressors) it takes 1.7 MB of a process's memory,
// which a visit of an area that reads no archive never needs.
#include "platform/archives/archive_library.h"

#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "platform/archives/archive_rank.h"
#include "platform/archives/stream_decoder.h"

namespace archives::internal {

namespace {

// libarchive's functions zub calls, found in the library when it is first
// needed; null when it cannot be opened.
using Support = int (*)(archive*);
constexpr const char* kFilterNames[] = {
    "archive_read_support_filter_gzip",     "archive_read_support_filter_bzip2",
    "archive_read_support_filter_xz",       "archive_read_support_filter_lzma",
    "archive_read_support_filter_compress", "archive_read_support_filter_zstd",
    "archive_read_support_filter_lz4",      "archive_read_support_filter_lzip"};
constexpr const char* kFormatNames[] = {
    "archive_read_support_format_zip",  "archive_read_support_format_lha",  "archive_read_support_format_rar",
    "archive_read_support_format_rar5", "archive_read_support_format_7zip", "archive_read_support_format_cab",
    "archive_read_support_format_tar"};
constexpr size_t kFilterCount = std::size(kFilterNames);
constexpr size_t kFormatCount = std::size(kFormatNames);

struct Library {
  decltype(&archive_read_new) read_new;
  decltype(&archive_read_free) read_free;
  decltype(&archive_read_set_read_callback) set_read_callback;
  decltype(&archive_read_set_seek_callback) set_seek_callback;
  decltype(&archive_read_set_skip_callback) set_skip_callback;
  decltype(&archive_read_set_callback_data) set_callback_data;
  decltype(&archive_read_open1) read_open1;
  decltype(&archive_read_next_header) read_next_header;
  decltype(&archive_read_data) read_data;
  decltype(&archive_read_data_skip) read_data_skip;
  decltype(&archive_read_data_block) read_data_block;
  decltype(&archive_error_string) error_string;
  decltype(&archive_filter_count) filter_count;
  decltype(&archive_filter_bytes) filter_bytes;
  decltype(&archive_format) format;
  decltype(&archive_entry_pathname) entry_pathname;
  decltype(&archive_entry_filetype) entry_filetype;
  decltype(&archive_entry_is_encrypted) entry_is_encrypted;
  decltype(&archive_entry_size) entry_size;
  decltype(&archive_entry_size_is_set) entry_size_is_set;
  decltype(&archive_read_open) read_open;
  decltype(&archive_set_error) set_error;
  decltype(&archive_read_support_format_tar) support_format_tar;
  std::array<Support, kFilterCount> filters;
  std::array<Support, kFormatCount> formats;
};

template <typename F>
bool Find(void* handle, const char* name, F& f) {
  f = std::bit_cast<F>(dlsym(handle, name));
  return f != nullptr;
}

// The library of the version zub was built with (its soname for every
// 3.x), opened once for the process and never closed.
const Library* OpenLibrary() {
  void* h = dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) return nullptr;
  static Library lib;
  bool all = Find(h, "archive_read_new", lib.read_new) && Find(h, "archive_read_free", lib.read_free) &&
             Find(h, "archive_read_set_read_callback", lib.set_read_callback) &&
             Find(h, "archive_read_set_seek_callback", lib.set_seek_callback) &&
             Find(h, "archive_read_set_skip_callback", lib.set_skip_callback) &&
             Find(h, "archive_read_set_callback_data", lib.set_callback_data) &&
             Find(h, "archive_read_open1", lib.read_open1) &&
             Find(h, "archive_read_next_header", lib.read_next_header) &&
             Find(h, "archive_read_data", lib.read_data) &&
             Find(h, "archive_read_data_skip", lib.read_data_skip) &&
             Find(h, "archive_read_data_block", lib.read_data_block) &&
             Find(h, "archive_error_string", lib.error_string) &&
             Find(h, "archive_filter_count", lib.filter_count) &&
             Find(h, "archive_filter_bytes", lib.filter_bytes) && Find(h, "archive_format", lib.format) &&
             Find(h, "archive_entry_pathname", lib.entry_pathname) &&
             Find(h, "archive_entry_filetype", lib.entry_filetype) &&
             Find(h, "archive_entry_is_encrypted", lib.entry_is_encrypted) &&
             Find(h, "archive_entry_size", lib.entry_size) &&
             Find(h, "archive_entry_size_is_set", lib.entry_size_is_set) &&
             Find(h, "archive_read_open", lib.read_open) && Find(h, "archive_set_error", lib.set_error) &&
             Find(h, "archive_read_support_format_tar", lib.support_format_tar);
  for (size_t i = 0; i < kFilterCount; ++i) all = all && Find(h, kFilterNames[i], lib.filters[i]);
  for (size_t i = 0; i < kFormatCount; ++i) all = all && Find(h, kFormatNames[i], lib.formats[i]);
  return all ? &lib : nullptr;
}

const Library* TheLibrary() {
  static const Library* const lib = OpenLibrary();
  return lib;
}

struct Source {
  int fd = -1;
  ReadWatch* watch = nullptr;
  bool zeroEnd = false;
  bool endGiven = false;
  // Small blocks, so the watch looks at the clock often even where the
  // decoder takes its input slowly.
  uint8_t block[8192];
};

la_ssize_t ReadBlock(archive*, void* data, const void** buf) {
  auto* s = static_cast<Source*>(data);
  if (!s->watch->Tick()) return ARCHIVE_FATAL;
  *buf = s->block;
  for (;;) {
    const ssize_t r = read(s->fd, s->block, sizeof s->block);
    if (r == 0 && s->zeroEnd && !s->endGiven) {
      s->endGiven = true;
      s->block[0] = 0;
      return 1;
    }
    if (r >= 0 || errno != EINTR) return r < 0 ? ARCHIVE_FATAL : r;
  }
}

la_int64_t SeekTo(archive*, void* data, la_int64_t offset, int whence) {
  auto* s = static_cast<Source*>(data);
  if (!s->watch->Tick()) return ARCHIVE_FATAL;
  s->endGiven = false;
  const off_t at = lseek(s->fd, static_cast<off_t>(offset), whence);
  return at < 0 ? ARCHIVE_FATAL : at;
}

// Skips forward, never past the end of the file: what lies beyond is
// missing, and the reader then sees the archive truncated.
la_int64_t SkipBytes(archive*, void* data, la_int64_t request) {
  auto* s = static_cast<Source*>(data);
  if (!s->watch->Tick()) return 0;
  const off_t here = lseek(s->fd, 0, SEEK_CUR);
  const off_t end = lseek(s->fd, 0, SEEK_END);
  if (here < 0 || end < 0) return 0;
  const off_t to = end - here < request ? end : here + static_cast<off_t>(request);
  return lseek(s->fd, to, SEEK_SET) < 0 ? 0 : to - here;
}

// A compressed stream decoded here, block by block, for the tar reader.
struct DecodedSource {
  DecodedSource(const Library& l, int fd, StreamKind kind, ReadWatch& w)
      : lib(&l), decoder(fd, kind), watch(&w) {}
  const Library* lib;
  StreamDecoder decoder;
  ReadWatch* watch;
  uint8_t block[16384];
};

// The bytes decoded before a cut come first, then the end of the data: the
// tar reader sees a member whole when it was decoded whole. Damage after
// them is an error of its own.
la_ssize_t ReadDecoded(archive* a, void* data, const void** buf) {
  auto* s = static_cast<DecodedSource*>(data);
  if (!s->watch->Tick()) return ARCHIVE_FATAL;
  *buf = s->block;
  const size_t n = s->decoder.Read(s->block, sizeof s->block);
  s->watch->SetDecoded(s->decoder.Decoded());
  if (s->watch->Stopped()) return ARCHIVE_FATAL;
  if (n == 0 && s->decoder.Damaged()) {
    s->lib->set_error(a, EILSEQ, "Damaged compressed data");
    return ARCHIVE_FATAL;
  }
  return static_cast<la_ssize_t>(n);
}

// Which filters are built into the library, found once for the process: one
// that it would run as an outside program is left out, so an upload never
// starts a program here.
const std::array<bool, kFilterCount>& BuiltInFilters(const Library& lib) {
  static const std::array<bool, kFilterCount> builtIn = [&lib] {
    std::array<bool, kFilterCount> b{};
    for (size_t i = 0; i < kFilterCount; ++i) {
      archive* probe = lib.read_new();
      b[i] = probe != nullptr && lib.filters[i](probe) == ARCHIVE_OK;
      lib.read_free(probe);
    }
    return b;
  }();
  return builtIn;
}

// Registers the decoders built into the library.
bool AddDecoders(const Library& lib, archive* a) {
  const std::array<bool, kFilterCount>& builtIn = BuiltInFilters(lib);
  for (size_t i = 0; i < kFilterCount; ++i)
    if (builtIn[i] && lib.filters[i](a) != ARCHIVE_OK) return false;
  for (Support add : lib.formats) {
    if (add(a) != ARCHIVE_OK) return false;
  }
  return true;
}

bool Contains(const char* text, const char* part) { return text != nullptr && std::strstr(text, part); }

// What libarchive's error says of the archive: encrypted, a method or
// feature it lacks, or damage.
ArchiveReason ReasonOfError(const Library& lib, archive* a, bool& unsupported) {
  const char* e = lib.error_string(a);
  if (Contains(e, "ncrypt") || Contains(e, "rypto") || Contains(e, "assphrase") || Contains(e, "assword"))
    return ArchiveReason::kEncrypted;
  unsupported = Contains(e, "nsupported") || Contains(e, "not supported") || Contains(e, "nknown codec") ||
                Contains(e, "nknown compression");
  return ArchiveReason::kDamaged;
}

class Scan {
 public:
  // decoder: the stream decoded here for the reader, or null.
  Scan(const Library& lib, archive* a, ReadWatch& watch, StreamDecoder* decoder)
      : lib_(lib), a_(a), watch_(watch), decoder_(decoder) {}

  LibraryRead Run(const std::string_view* names, int nameCount, char* out, int max);

 private:
  const Library& lib_;
  archive* a_;
  ReadWatch& watch_;
  StreamDecoder* decoder_;
  int64_t read_ = 0;  // member data read here
  std::string best_;  // the best member read so far
  int bestRank_ = INT_MAX;
  bool bestWhole_ = false;  // read to its end, not only its first bytes
  // The best member that could not be read for a reason of its own
  // (encrypted, or a method libarchive lacks).
  int blockedRank_ = INT_MAX;
  ArchiveReason blocked_ = ArchiveReason::kFound;
  bool blockedUnsupported_ = false;

  void Count() {
    watch_.SetDecoded(decoder_ != nullptr         ? decoder_->Decoded()
                      : lib_.filter_count(a_) > 1 ? lib_.filter_bytes(a_, 0)
                                                  : read_);
  }
  ArchiveReason ReadMember(archive_entry* e, int max, std::string& data, bool& whole, bool& unsupported);
  bool PassData();
  bool StreamEndsWhole();
  LibraryRead End(ArchiveReason failure, bool unsupported) const;
};

// A tar member has no CRC: one whose data came to its full length is whole,
// also when the archive is cut right after it (before the padding to its
// block, which the reader takes as part of its data).
bool TarDataWhole(const Library& lib, archive* a, int64_t size, size_t got) {
  return (lib.format(a) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_TAR &&
         static_cast<int64_t>(got) == size;
}

// The member's first max bytes, or all of it when it is shorter: kFound when
// no error came, the end of the data (and with it the member's CRC check)
// reached where it fits in max.
ArchiveReason Scan::ReadMember(archive_entry* e, int max, std::string& data, bool& whole, bool& unsupported) {
  data.clear();
  // One byte more than asked tells a member longer than max from one of
  // exactly max, whose end is then read too. The data grows as it comes,
  // so a short member costs only its own bytes.
  const size_t room = static_cast<size_t>(max) + 1;
  char block[8192];
  const int64_t size = lib_.entry_size_is_set(e) ? lib_.entry_size(e) : -1;
  while (data.size() < room) {
    if (!watch_.Tick()) return watch_.stopReason();
    // No more than the member's rest at a time: the reader hands over its
    // last bytes before it looks past them (and then, in a cut archive,
    // fails). Once all of it came, one more call reaches its end and check.
    size_t want = std::min(sizeof block, room - data.size());
    if (size > static_cast<int64_t>(data.size()))
      want = static_cast<size_t>(
          std::min<int64_t>(static_cast<int64_t>(want), size - static_cast<int64_t>(data.size())));
    const la_ssize_t r = lib_.read_data(a_, block, want);
    if (r < 0 && !watch_.Stopped() && TarDataWhole(lib_, a_, size, data.size())) break;
    if (r < 0) return watch_.Stopped() ? watch_.stopReason() : ReasonOfError(lib_, a_, unsupported);
    if (r == 0) break;
    data.append(block, static_cast<size_t>(r));
    read_ += r;
    Count();
    if (watch_.Stopped()) return watch_.stopReason();
  }
  whole = data.size() <= static_cast<size_t>(max);
  data.resize(std::min(data.size(), static_cast<size_t>(max)));
  return ArchiveReason::kFound;
}

// Whether passing a member's data decodes it here: in a compressed stream,
// and in a 7z, whose solid blocks a skip decodes too, out of sight of the
// watch and of the progress.
bool PassDecodes(const Library& lib, archive* a) {
  return lib.filter_count(a) > 1 || (lib.format(a) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_7ZIP;
}

// Data passed by a seek costs nothing; data that must be decoded to pass it
// is decoded here, block by block under the watch, and counted.
bool Scan::PassData() {
  if (decoder_ == nullptr && !PassDecodes(lib_, a_))
    return lib_.read_data_skip(a_) >= ARCHIVE_WARN && watch_.Tick();
  for (;;) {
    if (!watch_.Tick()) return false;
    const void* block;
    size_t size;
    la_int64_t offset;
    const int r = lib_.read_data_block(a_, &block, &size, &offset);
    if (r == ARCHIVE_EOF) return true;
    if (r < ARCHIVE_WARN) return false;
    read_ += static_cast<int64_t>(size);
    Count();
    if (watch_.Stopped()) return false;
  }
}

// Past the tar's end, the rest of a stream decoded here is decoded too, for
// its check: a stream cut or damaged there was never read whole.
bool Scan::StreamEndsWhole() {
  uint8_t block[16384];
  while (watch_.Tick() && decoder_->Read(block, sizeof block) > 0) {
    Count();
    if (watch_.Stopped()) return false;
  }
  return !watch_.Stopped() && !decoder_->Damaged() && !decoder_->Cut();
}

LibraryRead Scan::End(ArchiveReason failure, bool unsupported) const {
  LibraryRead r;
  if (watch_.Stopped()) {
    r.reason = watch_.stopReason();
  } else if (blockedRank_ < bestRank_) {
    r.reason = blocked_;
    r.unsupported = blockedUnsupported_;
  } else if (bestRank_ < INT_MAX && (bestWhole_ || failure == ArchiveReason::kNoMember)) {
    // Read to its end, whatever came after it; or its first bytes, with the
    // rest of the archive read through.
    r.reason = ArchiveReason::kFound;
  } else {
    r.reason = failure;
    r.unsupported = unsupported;
  }
  return r;
}

LibraryRead Scan::Run(const std::string_view* names, int nameCount, char* out, int max) {
  archive_entry* e = nullptr;
  std::string data;
  ArchiveReason failure = ArchiveReason::kNoMember;
  bool unsupported = false;
  for (;;) {
    const int r = lib_.read_next_header(a_, &e);
    if (r == ARCHIVE_EOF) {
      if (decoder_ != nullptr && !StreamEndsWhole() && !watch_.Stopped()) failure = ArchiveReason::kDamaged;
      break;
    }
    if (r < ARCHIVE_WARN) {
      failure = ReasonOfError(lib_, a_, unsupported);
      break;
    }
    watch_.AddMember();
    const char* path = lib_.entry_pathname(e);
    const int rank =
        lib_.entry_filetype(e) == AE_IFREG && path != nullptr ? MemberRank(path, names, nameCount) : -1;
    if (rank >= 0 && rank < bestRank_ && rank < blockedRank_) {
      bool lacking = false, whole = false;
      const ArchiveReason read =
          lib_.entry_is_encrypted(e) ? ArchiveReason::kEncrypted : ReadMember(e, max, data, whole, lacking);
      if (read == ArchiveReason::kFound) {
        best_.swap(data);
        bestRank_ = rank;
        bestWhole_ = whole;
        if (rank == 0) break;
        continue;  // its data is read: the next header follows
      }
      if (watch_.Stopped()) break;
      if (read == ArchiveReason::kEncrypted || lacking) {
        // Its own reason, unless a better one comes; the scan goes on.
        blockedRank_ = rank;
        blocked_ = read;
        blockedUnsupported_ = lacking;
        if (lacking) continue;
      } else {
        failure = read;
        break;
      }
    }
    if (!PassData()) {
      if (!watch_.Stopped()) failure = ReasonOfError(lib_, a_, unsupported);
      break;
    }
  }
  LibraryRead result = End(failure, unsupported);
  if (result.reason == ArchiveReason::kFound) {
    std::memcpy(out, best_.data(), best_.size());
    result.len = static_cast<int>(best_.size());
  }
  return result;
}

// The result of a read whose archive did not open.
LibraryRead OpenFailed(const Library& lib, archive* a, ReadWatch& watch) {
  LibraryRead result;
  if (watch.Stopped()) {
    result.reason = watch.stopReason();
  } else if (Contains(lib.error_string(a), "nrecognized archive format")) {
    result.reason = ArchiveReason::kNotArchive;
  } else {
    result.reason = ReasonOfError(lib, a, result.unsupported);
  }
  return result;
}

LibraryRead ReadDecodedTar(const Library& lib, int fd, StreamKind kind, const std::string_view* names,
                           int nameCount, char* out, int max, ReadWatch& watch) {
  auto source = std::make_unique<DecodedSource>(lib, fd, kind, watch);
  LibraryRead result;
  result.reason = ArchiveReason::kDamaged;
  archive* a = lib.read_new();
  if (a != nullptr && lib.support_format_tar(a) == ARCHIVE_OK &&
      lib.read_open(a, source.get(), nullptr, ReadDecoded, nullptr) == ARCHIVE_OK) {
    result = Scan(lib, a, watch, &source->decoder).Run(names, nameCount, out, max);
  } else if (a != nullptr) {
    result = OpenFailed(lib, a, watch);
    // What was decoded is no tar; a stream damaged or cut before a tar
    // header could come whole is not known to be one file.
    const bool headerCut = source->decoder.Cut() && source->decoder.Decoded() < 512;
    if (result.reason == ArchiveReason::kNotArchive && (source->decoder.Damaged() || headerCut))
      result.reason = ArchiveReason::kDamaged;
  }
  lib.read_free(a);
  return result;
}

}  // namespace

LibraryRead ReadWithLibrary(int fd, const ContentKind* kind, const std::string_view* names, int nameCount,
                            char* out, int max, ReadWatch& watch) {
  const Library* lib = TheLibrary();
  if (lib == nullptr) {
    // Without the library, the archivers may read the archive.
    LibraryRead none;
    none.reason = ArchiveReason::kNotArchive;
    none.unsupported = true;
    return none;
  }
  if (kind != nullptr && kind->stream != StreamKind::kNone)
    return ReadDecodedTar(*lib, fd, kind->stream, names, nameCount, out, max, watch);
  auto source = std::make_unique<Source>();
  source->fd = fd;
  source->watch = &watch;
  source->zeroEnd = kind != nullptr && kind->zeroEnd;
  LibraryRead result;
  result.reason = ArchiveReason::kDamaged;
  archive* a = lib->read_new();
  if (a != nullptr && AddDecoders(*lib, a) && lib->set_read_callback(a, ReadBlock) == ARCHIVE_OK &&
      lib->set_seek_callback(a, SeekTo) == ARCHIVE_OK && lib->set_skip_callback(a, SkipBytes) == ARCHIVE_OK &&
      lib->set_callback_data(a, source.get()) == ARCHIVE_OK) {
    if (lib->read_open1(a) == ARCHIVE_OK) {
      result = Scan(*lib, a, watch, nullptr).Run(names, nameCount, out, max);
    } else {
      result = OpenFailed(*lib, a, watch);
    }
  }
  lib->read_free(a);
  return result;
}

}  // namespace archives::internal
