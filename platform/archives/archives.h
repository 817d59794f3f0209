#pragma once
// Reading one member of an archive file into memory. The archive's kind is
// known from its content, also behind the program of a self-extractor. Each
// kind has a chain of readers, fastest first, and the next is tried when one
// fails: libarchive in this process for ZIP, LHA, RAR, 7z, CAB and tar plain
// or compressed (bzip2, compress, zstd, lz4; gzip, xz, lzma and lzip streams
// decoded here, so all that came before a cut reaches the tar reader),
// nothing extracted; then the archivers installed on the machine that read the kind
// (arj for ARJ, nomarch or arc for ARC, unzip then 7z for ZIP, 7z for the
// others), unar last. Every read is bounded in time and can be watched and
// stopped.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace archives {

// Why a read gave no member, or that it gave one.
enum class ArchiveReason : uint8_t {
  kFound,       // the member was read
  kFileError,   // the file itself could not be opened (`status` says why)
  kNotArchive,  // the file is no archive of a kind zub knows
  kNoMember,    // the archive holds no member of the names asked for
  kEncrypted,   // the chosen member is encrypted
  kDamaged,     // every reader of its kind found the archive damaged, or cut before the member came through
                // whole
  kNeedsTool,   // only an archiver reads this kind and none is installed; `package` names the Debian
                // package that brings one
  kNoTool,      // a kind (`kind`) that none of the archivers zub runs reads (HA, SQZ)
  kToolFailed,  // the archiver (`tool`) could not be started
  kTooMuch,     // more than the decode limit was unpacked without reaching the member
  kStopped,     // the progress callback asked to stop
  kTimedOut,    // the time limit passed before the member was read
  kTooManyMembers,  // the archive lists too many members for an archiver's listing to be taken in
  kSingleFile,      // a compressed file (`kind`) that holds one file, no archive of members
  kSplitPart,       // a later part of a split archive or volume set: its first part holds the members
  kTooLong,         // the member is longer than the caller takes (set by callers that read it whole)
  kEmptyMember,     // the member holds no text (set by callers that read it as text)
  kUnknownMethod,   // the chosen member is packed by a method none of the readers installed decodes
};

// How far a read has come, for the progress callback.
struct ArchiveProgress {
  int64_t decoded = 0;  // bytes unpacked so far, or received from an archiver
  int64_t members = 0;  // members passed so far, or listed by an archiver
  std::chrono::milliseconds elapsed{0};
  const char* tool = "";  // the archiver running now ("unar", "arj", ...); empty in this process
};

// The directories archivers are looked for in, in this order. PATH is not
// used: a program of the same name earlier on a user's PATH is never run.
inline std::vector<std::string> DefaultToolDirs() { return {"/usr/bin", "/bin", "/usr/local/bin"}; }

struct ArchiveReadOptions {
  // Called about every `progressEvery` while the read goes on (not at all
  // for a read done sooner), from the reading thread; false stops the read.
  std::function<bool(const ArchiveProgress&)> progress;
  std::chrono::milliseconds progressEvery{25};
  // A read not done within this time stops by itself.
  std::chrono::milliseconds timeLimit{10000};
  // The clock the time limit and the callback's times are read from; empty:
  // the steady clock. Tests give one of their own to say when time passes.
  std::function<std::chrono::steady_clock::time_point()> clock;
  // Bytes the read may unpack, in this process, before the member is read.
  int64_t decodeLimit = int64_t{256} << 20;
  // Absolute directories where archivers are looked for; a relative one is
  // passed over. Tests point it at directories of their own.
  std::vector<std::string> toolDirs = DefaultToolDirs();
  // Where an archiver's scratch directory is made; empty: $TMPDIR, else /tmp.
  std::string scratchParent;
};

// The bytes an archiver gives of a member at the most: 64 KB and one more,
// to tell a longer member.
constexpr int kToolMemberMax = 65536 + 1;

struct ArchiveRead {
  ArchiveReason reason = ArchiveReason::kFound;
  uint16_t status = 0;       // the status ReadArchiveMember's plain form returns for it
  int len = 0;               // bytes of the member in out
  const char* kind = "";     // the kind known from the content ("ZIP", "ARJ", ...); empty when none
  const char* package = "";  // kNeedsTool: the Debian package to install ("unar")
  const char* tool = "";     // the archiver that read or refused it; empty: libarchive
};

// Looks in the archive at `path` for a regular member whose last path
// component is one of names[0, nameCount), regardless of letter case. An
// earlier name wins over a later one; for one name, a member in the archive's
// top folder wins over one further down. Reads the first `max` bytes of the
// chosen member (fewer when it is shorter; through an archiver at most
// kToolMemberMax) into out.
//
// A member read to its end is checked (its CRC, where the format has one);
// one read whole is used even when what follows it in the archive is cut or
// damaged. A member longer than what is read is not checked.
ArchiveRead ReadArchiveMember(std::string_view path, const std::string_view* names, int nameCount, char* out,
                              int max, const ArchiveReadOptions& options);

// The same with the default options, as a status: kOk; kFileNotFound when
// no member has such a name; kDiskReadError for every other reason that
// gives no member; the open statuses of the file itself.
uint16_t ReadArchiveMember(std::string_view path, const std::string_view* names, int nameCount, char* out,
                           int max, int& len);

// The name of a reason ("found", "needs a tool", ...), for messages and tests.
const char* ArchiveReasonName(ArchiveReason reason);

}  // namespace archives
