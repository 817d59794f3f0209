#pragma once
// The DOS file and system services the system calls, on the Linux file
// system. Every operation reports an I/O status: 0 success, otherwise the DOS
// error number.
//
// Paths are DOS paths as the system forms them ("C:\FILES\UTIL\files.bbs"):
// "\" and "/" both separate; a drive letter X: maps to the directory named by
// the environment variable ZUB_DRIVE_X (unmapped: status 15); a path without
// a drive letter is a Linux path. Every component is found without regard to
// letter case (an exact match wins, else the first in byte order); a new file
// takes its name as given and must itself be a file name (else status 3).
// The directories leading to the last component may have any name; the last
// component, a file or a search pattern, is a file name of the name rule in
// force (SetNameRule; by default a DOS 8.3 name): no other file exists for
// the system. A name in its exact case is found by one lstat;
// one in another case from the directory's names, which a lookup reads, or
// takes from the directory index of the operation in progress
// (directory_index.h: a load, a commit, one batch area's run), so that an
// operation reads each directory it needs once and nothing is kept after
// it. ".." never leaves a drive's root (status 3). A missing
// directory on the way gives 3, a missing last component 2. A path longer
// than 254 characters is never opened (status 3): the system's longest text
// holds 255, so a path cut short to fit one, which could name another file,
// is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// I/O statuses.
constexpr uint16_t kOk = 0;
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kInvalidDrive = 15;
constexpr uint16_t kNotSameDevice = 17;
constexpr uint16_t kNoMoreFiles = 18;
constexpr uint16_t kReadFault = 30;  // a read failed: the disk, not the end of the file
constexpr uint16_t kLockViolation = 33;
constexpr uint16_t kDiskFull = 39;  // no room left on the disk (the list writes and backup copies)
constexpr uint16_t kFileExists = 80;
constexpr uint16_t kDiskReadError = 100;  // read past the end of a file
constexpr uint16_t kDiskWriteError = 101;
constexpr uint16_t kFileNotAssigned = 102;
constexpr uint16_t kFileNotOpen = 103;
constexpr uint16_t kFileNotOpenForInput = 104;
constexpr uint16_t kFileNotOpenForOutput = 105;
// Statuses of zub's own, for what the DOS numbers do not tell apart.
constexpr uint16_t kNotRegularFile = 240;       // a directory, FIFO, device or socket, or a link to nothing
constexpr uint16_t kDirectoryUnreadable = 241;  // the directory exists but cannot be searched
constexpr uint16_t kUnsafeLink = 242;           // a link the link rule does not let zub write through
constexpr uint16_t kNoFreeName = 243;           // every backup copy name (~1 to ~999) is taken
constexpr uint16_t kOtherVersionNotKept = 244;  // a list changed otherwise could not be kept as a backup copy
constexpr uint16_t kSourceReplaced = 245;       // the name holds another file than the one copied
constexpr uint16_t kSourceChanged = 246;        // the source kept changing while it was copied
constexpr uint16_t kListFull = 247;             // the lines would take a list past kMaxListLines

constexpr int kMaxPath = 254;

// The Ctrl-Z that ends a text file's text.
constexpr char kCtrlZ = 26;

// File attributes.
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kSysFile = 0x04;  // FIFOs, sockets, devices
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;  // a regular file
constexpr uint8_t kAnyFile = 0x3F;

enum class OpenMode : uint8_t { Read, ReadWrite };

// Which names in a directory are files of the system, for the whole run
// (set once at start-up, as a DOS machine had long names or not):
// Dos, the default: 1-8 characters, optionally a dot and 1-3 more, none of
// them a blank, a control character or one of " * + , / : ; < = > ? [ \ ] |.
// Long: any name of 1-255 bytes that does not start with a dot (dotfiles,
// and zub's own temporaries, stay out) and holds no control character and
// no "\" (which a DOS path would split); blanks, several dots and UTF-8
// included.
enum class NameRule : uint8_t { Dos, Long };
void SetNameRule(NameRule rule);
NameRule CurrentNameRule();

// One open file: a text file, a file of fixed-size records, or an untyped
// file (records of 1 byte). A file created for writing is written under a
// temporary name in the same directory and renamed into place when it is
// closed complete; a failure part-way leaves the old file whole.
struct File {
  int fd = -1;
  uint8_t kind = 0;  // internal: closed, text in, text out, record
  uint16_t recSize = 1;
  bool failed = false;             // a write failed: closing discards the new file
  bool ctrlZ = false;              // text input: a Ctrl-Z ended the text
  char lineEnd[2] = {'\r', '\n'};  // text output: what ends a line
  uint8_t lineEndLen = 2;
  int64_t appendedEnd = -1;  // opened for appending: the end of what went out
  // Opened for appending to a text that a Ctrl-Z ends: where that Ctrl-Z
  // stands in `text`, the whole file as it is, and the lines taken since it
  // was last written.
  int64_t insertAt = -1;
  std::string text;
  std::string inserted;
  char hostPath[4096] = {};  // the Linux path of the file
  char tempPath[4096] = {};  // while created: the temporary file
  uint8_t buf[4096] = {};
  int bufPos = 0;
  int bufLen = 0;
};

// Text files. Lines end at CR, CR LF or a lone LF; a Ctrl-Z ends the text;
// lines are written with CR LF unless the caller sets another line end.
uint16_t TextCreate(File& f, std::string_view path);
uint16_t TextOpenRead(File& f, std::string_view path);
// Opens for appending. The lines go in before the text's first Ctrl-Z,
// wherever it stands; the Ctrl-Z and every byte after it stay after them.
// A file without a Ctrl-Z is appended to in place; one with a Ctrl-Z is
// written anew under a temporary name and renamed into place at each TextFlush and at the
// close, keeping the old file's permission bits, so it holds all of a
// flush's lines or none of them. Lines appended end as the text's last line
// does (LF alone when it ends so, else CR LF); a last line without its line
// end gets one first.
uint16_t TextOpenAppend(File& f, std::string_view path);
// Reads at most `max` characters of the line into out, sets len, and skips
// the rest of the line and its line end. Reading at the end gives len 0.
uint16_t TextReadLine(File& f, char* out, int max, int& len);
// Reads the whole line into `line` and the bytes that ended it into `end`
// ("\r\n", "\n", "\r", or empty for a last line without one).
uint16_t TextReadLine(File& f, std::string& line, std::string& end);
// After a Ctrl-Z ended the text: the Ctrl-Z and every byte after it, as they
// stand; empty when the text ended at the physical end.
uint16_t TextReadRest(File& f, std::string& rest);
// Every byte of a text open for reading, from where it stands to its
// physical end, in one piece: line ends, a Ctrl-Z and what follows it as
// they stand (for a reader that splits the lines itself). Empty for a list
// that does not exist.
uint16_t TextReadWhole(File& f, std::string& bytes);
// The line end TextWriteLine writes from now on (1 or 2 bytes).
void TextSetLineEnd(File& f, std::string_view end);
uint16_t TextWriteLine(File& f, std::string_view line);
// Writes the bytes as they stand, without a line end.
uint16_t TextWrite(File& f, std::string_view bytes);
// Writes out the lines of a file opened for appending that are still
// buffered. When they cannot all be written the file is left as it was
// before them (cut back, or not replaced), so no part of a line stays, and
// the status comes back; later lines may still go in.
uint16_t TextFlush(File& f);
// True at the physical end of the file or at a Ctrl-Z.
bool TextEof(File& f);
// The size in bytes of the open file as it stands now (0 when it cannot be
// told).
int64_t TextFileSize(const File& f);

// Files of fixed-size records; an untyped file is one of 1-byte records.
uint16_t RecordOpen(File& f, std::string_view path, uint16_t recSize, OpenMode mode);
// Whether RecordOpen for reading and writing would open the file at path,
// told by opening it so and closing it at once.
bool OpensForWriting(std::string_view path);
uint16_t RecordCreate(File& f, std::string_view path, uint16_t recSize);
// Reads one whole record; a short record gives kDiskReadError.
uint16_t RecordRead(File& f, void* record);
uint16_t RecordWrite(File& f, const void* record);
// The file's length in records.
uint16_t RecordFileSize(File& f, int32_t& size);
// Untyped blocks: reads up to `count` records, `done` tells how many came.
uint16_t BlockRead(File& f, void* buf, int count, int& done);

// The status a create of path (TextCreate, RecordCreate) would meet, found
// without creating anything: kAccessDenied for a read-only file, one that
// is no regular file, or a directory where no new file may be made.
uint16_t ReplaceStatus(std::string_view path);

// Closes any kind of file; a created file then replaces the old one, keeping
// its permission bits (a new file gets 0666 less the umask), and is on disk
// with its directory entry. A file opened for appending is on disk when the
// close reports success. After a failed write the created file is
// discarded, the old one stays whole, and the write's status comes back.
uint16_t Close(File& f);
// Closes without a status; a created file is discarded, the old one stays.
void Abandon(File& f);

// The directory search. Names come back upper-cased (a-z only), and also as
// they stand on disk; entries whose names are no file names under the name
// rule never come back; a pattern without wildcards that is a file name
// finds that name in any letter case. Attributes: kDirectory, kArchive,
// kReadOnly (no write permission bit at all), kSysFile (anything else). As on
// DOS, plain files always match; directories and system entries only when
// their bit is in the mask. The pattern's last component holds the DOS
// wildcards in the 8 + 3 fields ("*.*" matches every name, "*" only names
// without an extension); entries come in byte order of the upper-cased
// names, case variants of one name once (the one a lookup opens). A missing
// directory gives 3; nothing found, or a pattern no DOS name can match, 18.
struct SearchRec {
  uint8_t attr = 0;
  uint32_t time = 0;  // packed
  int32_t size = 0;
  char name[256] = {};      // upper-cased; NUL-terminated (at most 12 characters under the DOS rule)
  char diskName[256] = {};  // the same name as it stands on disk, letter case and all
  int handle = -1;          // internal
};
uint16_t FindFirst(std::string_view pattern, uint8_t attrMask, SearchRec& rec);
// The same search of the names alone: no entry is looked at, so each is
// given as a plain file (attr, time and size 0), whatever it is; one gone
// since the directory was read is still given.
uint16_t FindFirstName(std::string_view pattern, SearchRec& rec);
// The regular files of a directory (a path ending in "\\") that the
// search never returns because their names are no file names under the
// name rule, in byte order: the long names under the DOS rule, and under
// either rule names holding a control character. Dotfiles are no concern
// and left out. The names come from the operation's directory index.
uint16_t PassedOverFiles(std::string_view dir, std::vector<std::string>& names);
// The names a search of "*.*" in the DOS directory dir (ending in "\\")
// looks at, as they stand on disk, each given to `take` in the order the
// directory holds them, with what the directory tells of its kind: no
// entry is looked at (a directory's name is among them) and each case
// variant of a name comes. For a reader that needs few of a directory's
// names: no index is made. kOk, or kPathNotFound.
enum class NameKind : uint8_t {
  RegularFile,
  Other,    // a directory, a device, a FIFO or a socket
  Unknown,  // a link, or a file system that does not tell: IsRegularFileIn
};
uint16_t ForEachFileName(std::string_view dir, const std::function<void(std::string_view, NameKind)>& take);
// Whether the entry of exactly this name in the DOS directory dir is a
// regular file (through a link), as a search of it has it.
bool IsRegularFileIn(std::string_view dir, std::string_view diskName);
uint16_t FindNext(SearchRec& rec);  // kNoMoreFiles when no further entry exists
void FindClose(SearchRec& rec);     // frees the search early (optional)

// Rename fails when the new name exists regardless of case (5; a change of
// letter case alone is allowed), is no file name (3), or the old file is
// absent (2); it never replaces a file. Erase takes regular files only, not
// read-only ones (5).
uint16_t RenameFile(std::string_view from, std::string_view to);
uint16_t EraseFile(std::string_view path);
// Erases each file as EraseFile does, its status in its place. The deletes
// of a long batch run in parallel, so that where each waits on the device
// they wait together; each path is found before any file goes.
std::vector<uint16_t> EraseFiles(const std::vector<std::string>& paths);

// Moves a file to a new path, never over an existing one (kFileExists, also
// for a name equal regardless of case). Within one file system the directory
// entry itself is renamed: the file keeps its date, permissions and owner, a
// symbolic link moves as the link. A link whose target is relative and
// would name another file, or none, from the new directory is made anew
// there with a relative target that names its file from there, and the old
// link removed (kAccessDenied when no such target can be had). Across file
// systems nothing is done and the status is kNotSameDevice. A read-only file, or anything but a regular
// file or a link to one, is not moved (kAccessDenied).
uint16_t MoveFile(std::string_view from, std::string_view to);
// The identity of a file as it was copied: a later look tells whether a
// name still holds that file, unchanged.
struct FileId {
  uint64_t dev = 0;
  uint64_t ino = 0;
  int64_t size = -1;
  int64_t mtimeNs = 0;
};
// Copies a regular file to a new path on any file system: written in
// the target's directory under a temporary name, given the source's date and permission
// bits, synced, and renamed into place only when complete, never over an
// existing file (kFileExists). Any failure leaves nothing at the target. A
// symbolic link is never copied (kAccessDenied). The source stays; the
// target's directory is synced by SyncDirectory. A source that changes
// while it is copied is copied again; one that keeps changing is not copied
// (kSourceChanged). `copied` gets the identity of the file copied.
uint16_t CopyFileWhole(std::string_view from, std::string_view to);
uint16_t CopyFileWhole(std::string_view from, std::string_view to, FileId& copied);
// The last step of a move across file systems, called once the copy's line
// is in its list and the destination's directories are synced: deletes the
// source only when its name still holds the very file copied, unchanged.
// The name is first moved aside under a name no search sees, in the same
// directory, so that no other file can take it in the meantime; what was
// moved aside is looked at there, and deleted, or put back when it is
// another file. kOk: deleted; kSourceReplaced: the name holds another file,
// or the file changed since the copy, and nothing was deleted;
// kFileNotFound: nothing holds the name; kLockViolation: another program
// holds a lock on it; kAccessDenied: a read-only file. The source's
// directory is synced by SyncDirectory.
uint16_t DeleteCopiedSource(std::string_view from, const FileId& copied);
// Writes the entries of a directory (a path ending in "\" or naming one) to
// disk: renames, new files and deletions in it survive a crash from then on.
uint16_t SyncDirectory(std::string_view dir);
// Removes from a directory the temporary files of zub's own naming that a
// program left behind (killed while writing): a temporary is locked while
// it is written, so one whose lock can be taken is stale, whatever program
// has its number now. A temporary of that naming from a zub that did not
// lock it stays only while a zub or zubcfg runs under its number. A source
// moved aside by DeleteCopiedSource is deleted when it is the file that was
// copied and else put back under its name (or, when the name is taken,
// "NAME~N"). The directory's names come from the operation's index
// (directory_index.h), read into it when it has not read them yet.
void RemoveStaleTemporaries(std::string_view dir);
// The names in a directory of zub's own naming (temporaries, sources moved
// aside), from the operation's index as RemoveStaleTemporaries takes them:
// a load notes them, so that its area's commit clears them without reading
// a big directory again.
std::vector<std::string> OwnTemporaryNames(std::string_view dir);
// Clears those of `names` that are stale, as RemoveStaleTemporaries does;
// a name no longer there is passed over. Reads no directory.
void RemoveStaleTemporaries(std::string_view dir, const std::vector<std::string>& names);

// Sets the date and time of the directory entry itself: a symbolic link
// gets its own date, the file it names is left alone.
uint16_t SetEntryTime(std::string_view path, uint32_t packed);
// A packed date and time as the host's clock counts it, worked out once
// for many files (the local time's rules are looked up each time).
struct HostTime {
  int64_t seconds = 0;
};
HostTime HostTimeOf(uint32_t packed);
uint16_t SetEntryTime(std::string_view path, HostTime time);
// True when the path names a symbolic link.
bool IsLink(std::string_view path);
// True when both paths open one and the same file.
bool SameFile(std::string_view a, std::string_view b);
// The drive letter a path starts with (in capitals) when that drive has no
// ZUB_DRIVE_ variable to map it, so that its status is kInvalidDrive; '\0'
// for a path without a drive letter or with a mapped one.
char UnmappedDrive(std::string_view path);
// The device and inode of the file a path names, through a link (both 0
// when it names none): two paths name one file when these are equal.
struct FileIdentity {
  uint64_t dev = 0;
  uint64_t ino = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(std::string_view path);
// Every byte of a file, through a link; false when it cannot be read.
bool ReadAllBytes(std::string_view path, std::string& bytes);
// Whether the file at path, through a link, holds just `bytes`: compared
// a piece at a time, with no copy of it read; false when it cannot be read.
bool FileHolds(std::string_view path, std::string_view bytes);
// Every byte of the regular file `name`, in exactly those letters and of
// any name (a settings file such as "zub.conf"), in the DOS directory dir
// (ending in "\" or empty for the current one), never through a link:
// kOk, kFileNotFound, kNotRegularFile, or the failure's status.
uint16_t ReadNamedFile(std::string_view dir, std::string_view name, std::string& bytes);
// The link rule (the kernel's protected-symlink rule, everywhere): zub
// writes through a link only when the link, every link after it, and the
// file at the end belong to the owner of the link's directory or to zub's
// own user. kOk for a path that is no link or passes; kUnsafeLink.
uint16_t MayWriteThroughLink(std::string_view path);

// The system date and time. The clock can be pinned (tests): PinClock, else
// the environment variable ZUB_CLOCK="YYYY-MM-DD HH:MM:SS", read at each call
// (a value not of that form is ignored).
struct SystemTime {
  uint16_t year, month, day, hour, minute, second;
};
SystemTime GetSystemTime();
void PinClock(const SystemTime* t);  // null unpins

// Has the local time zone read once for the run. Without TZ the C library
// looks at /etc/localtime again (a stat) at every mktime and localtime,
// which libarchive makes for every member of an archive; TZ naming that
// same file has it read once. A TZ already set stays. The programs this
// one starts inherit it, and so the same zone.
void ReadLocalZoneOnce();

// Command-line parameters, set by main.
void SetParams(int argc, char** argv);
int ParamCount();
std::string_view ParamStr(int i);  // 1-based

// Breaks (an interrupt, a hangup, a request to end) that arrive between
// HoldBreaks and ReleaseBreaks wait, and act at the release: work that must
// not stop half-way goes between them. Holds nest; ending the program
// releases them all.
void HoldBreaks();
void ReleaseBreaks();
// Holds breaks for as long as it lives, however the scope is left.
struct BreakHold {
  BreakHold() { HoldBreaks(); }
  ~BreakHold() { ReleaseBreaks(); }
  BreakHold(const BreakHold&) = delete;
  BreakHold& operator=(const BreakHold&) = delete;
};
// Removes the temporary files of created files not yet closed. Safe in a
// signal handler: the signals that end the program call it.
void RemoveTemporaries();

// The Linux path that a DOS path names (for tests and diagnostics); status as
// an open would report it. `forCreate` allows the last component to be new.
uint16_t HostPath(std::string_view path, bool forCreate, char* out, int outSize);

}  // namespace dos
