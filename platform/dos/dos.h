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
// takes its name as given and must itself be a DOS name (else status 3).
// The directories leading to the last component may have any name; the last
// component, a file or a search pattern, is a DOS 8.3 name: no other file
// exists for the system. A directory is read whole once and held, kept right
// by the kernel's notices of every program's changes in it (dir_cache.h), so
// lookups in it by any case cost no further read. ".." never leaves a drive's root (status 3). A missing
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
constexpr uint16_t kDiskFull = 39;  // no room left on the disk (the list writes and copies beside)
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
constexpr uint16_t kNoFreeName = 243;           // every name beside (~1 to ~999) is taken
constexpr uint16_t kOtherVersionNotKept = 244;  // a list changed otherwise could not be kept beside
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
// Opens a description list for reading. A list that does not exist reads
// as empty, with absent set, and nothing is created. kPathNotFound: no such
// directory; kDirectoryUnreadable: the directory cannot be searched;
// kNotRegularFile: the name is a directory, FIFO, device or socket, or a
// link to nothing; kAccessDenied: the list may not be read.
uint16_t TextOpenList(File& f, std::string_view path, bool& absent);
// Opens for appending. The lines go in before the text's first Ctrl-Z,
// wherever it stands; the Ctrl-Z and every byte after it stay after them.
// A file without a Ctrl-Z is appended to in place; one with a Ctrl-Z is
// written anew beside and renamed into place at each TextFlush and at the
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

// The directory search. Names come back upper-cased, and beside them as they
// stand on disk; entries whose names are not DOS 8.3 names never come back. Attributes: kDirectory, kArchive,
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
  char name[13] = {};      // upper-cased; NUL-terminated, at most 12 characters
  char diskName[13] = {};  // the same name as it stands on disk, letter case and all
  int handle = -1;         // internal
};
uint16_t FindFirst(std::string_view pattern, uint8_t attrMask, SearchRec& rec);
uint16_t FindNext(SearchRec& rec);  // kNoMoreFiles when no further entry exists
void FindClose(SearchRec& rec);     // frees the search early (optional)

// Rename fails when the new name exists regardless of case (5; a change of
// letter case alone is allowed), is not a DOS name (3), or the old file is
// absent (2); it never replaces a file. Erase takes regular files only, not
// read-only ones (5).
uint16_t RenameFile(std::string_view from, std::string_view to);
uint16_t EraseFile(std::string_view path);
// Erases each file as EraseFile does, its status in its place. The deletes
// of a long batch run side by side, so that where each waits on the device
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
// Copies a regular file to a new path on any file system: written beside
// the target under a temporary name, given the source's date and permission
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
// copied and else put back under its name (beside it, "NAME~N", when the
// name is taken). Without readIfNotHeld, a directory whose names are not
// held already is left as it is (reading a big one costs what a whole save
// may cost); its own area's commit clears it.
void RemoveStaleTemporaries(std::string_view dir, bool readIfNotHeld = true);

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
// Every byte of a file, through a link; false when it cannot be read.
bool ReadAllBytes(std::string_view path, std::string& bytes);
// Writes bytes to a new file beside path, named path's last component
// followed by "~" and the first free number (no DOS name, so zub and a BBS
// never list it), whole or not at all, synced; `name` gets that name.
// kNoFreeName when ~1 to ~999 are all taken; kDiskFull when the disk has no
// room for it.
uint16_t WriteBeside(std::string_view path, std::string_view bytes, std::string& name);
// The link rule (the kernel's protected-symlink rule, everywhere): zub
// writes through a link only when the link, every link after it, and the
// file at the end belong to the owner of the link's directory or to zub's
// own user. kOk for a path that is no link or passes; kUnsafeLink.
uint16_t MayWriteThroughLink(std::string_view path);

// ---- Description lists that other programs write as well ----
//
// A list is always written by its name, never through a descriptor kept
// from an earlier write: each call opens it anew. Other programs may append
// to it at any moment; none of their lines is lost or torn. zub's own
// writers also take an advisory lock (flock) on the list file, shared for
// an append and exclusive for a replace, so that two zubs never replace a
// list the other is writing. Every call has the list on disk when it
// returns kOk.

// The most lines a list may hold.
constexpr int32_t kMaxListLines = 65535;

// The lines of a list before its first Ctrl-Z, counted from its bytes
// without keeping them; 0 for a list that does not exist. Statuses as for
// TextOpenList.
uint16_t CountListLines(std::string_view path, int32_t& lines);
// What room checks learnt of one list: it holds at most `lines` lines (its
// size, as a line takes a byte at least), or exactly that many once
// `counted`. Nothing is known before the first check.
struct ListLinesSeen {
  bool known = false;
  bool counted = false;
  int32_t lines = 0;
};
// Whether the list can take `more` lines without holding more than
// kMaxListLines (room; a list that does not exist holds none): told from
// what `seen` holds when that is enough, else from the list's size when it
// has fewer bytes than that, else by counting its lines; `seen` keeps what
// was learnt for the next check. Statuses as for CountListLines.
uint16_t ListHasRoomFor(std::string_view path, int32_t more, bool& room, ListLinesSeen& seen);

// What a list write did.
struct ListWriteReport {
  bool written = false;  // the list on disk changed (false: it stays as it was)
  bool created = false;  // there was no list; this write made it
  bool rebuilt = false;  // written anew beside and renamed into place
  // Bytes other programs appended to the list while it was written anew,
  // carried into the new file: before its rename, and after it (appended to
  // the old file by a program that opened it before the rename).
  int64_t carried = 0;
  int64_t carriedAfterRename = 0;
  // The other version kept beside (ReplaceList): its name ("FILES.BBS~1"),
  // else empty; with kOtherVersionNotKept, why it could not be written
  // (kDiskFull, kNoFreeName, ...).
  std::string keptName;
  uint16_t keptStatus = 0;
  // AppendListLines: the lines of the list written (bytes carried over
  // aside), and the line end the new lines got.
  int32_t lines = 0;
  std::string lineEnd;
};

// Appends lines (each without its line end) to the list at path, as a move
// into its area does. The list is found by its name at this call; a link is
// written through only under the link rule. The line end of the new lines
// is the one of the list's own first line (CR LF, CR or LF as it stands;
// CR LF for a list without a line end yet), found from its bytes at this
// moment; a last line without its line end gets one first.
// - A list without a Ctrl-Z is opened with O_APPEND and all the lines go
//   out in one write, so that they land whole after whatever other
//   programs appended; then it is synced.
// - A list with a Ctrl-Z is rebuilt from its bytes at this moment: the
//   lines go in before the first Ctrl-Z, which stays, with all that
//   follows it, after them; written anew beside and renamed into place,
//   with what others append meanwhile carried over.
// - No list: one is made with the lines (whole or not at all) and its
//   directory synced.
// kListFull (nothing written) when the list would hold more than
// kMaxListLines lines; kDiskFull when the disk has no room (nothing of the
// lines stays); kAccessDenied for a list that may not be written (read-only,
// immutable; append-only with a Ctrl-Z to write before); kNotRegularFile,
// kUnsafeLink, kPathNotFound, kDirectoryUnreadable as found.
uint16_t AppendListLines(std::string_view path, const std::vector<std::string>& lines,
                         ListWriteReport& report);

// A list's file watched for writes from before a read of it, for as long
// as a holder keeps the watch: a replace that finds the same file, with the
// size and times it had then and no write seen since, takes the bytes of
// that read instead of reading the list again.
class ListWatch;
// Puts the watch on the file open in f, before anything is read from it;
// null when f holds no plain file. A watch the system cannot give never
// finds the list as it was read.
std::shared_ptr<const ListWatch> WatchOpenList(const File& f);

// A replace of a list prepared before anything is asked: the temporary it
// will be written through, made in the directory the list really lies in.
// Held until ReplaceList or CancelListReplace; the destructor cancels. A
// way out of the program removes the temporary.
struct ListReplace;
void CancelListReplace(ListReplace& r);
struct ListReplace {
  std::string path;     // the DOS path prepared
  bool absent = false;  // there was no list when prepared
  // What a read of the list gave while `watch` was on, if the caller has
  // it (it keeps the bytes until the replace is done).
  std::shared_ptr<const ListWatch> watch;
  std::string_view watchedBytes;
  int tempFd = -1;       // internal
  std::string tempPath;  // internal
  ListReplace() = default;
  ListReplace(const ListReplace&) = delete;
  ListReplace& operator=(const ListReplace&) = delete;
  ~ListReplace() { CancelListReplace(*this); }
};
// Learns whether the list at path can be replaced by doing it: makes the
// temporary beside the file the list names and opens the list for writing
// (so an append-only or immutable list, or one that is read-only, is
// refused: kAccessDenied), and applies the sticky rule (another user's list
// in a sticky directory: kAccessDenied) and the link rule (kUnsafeLink).
// `reserve` bytes of disk are taken for the temporary at once, so that a
// disk without room for the new list says so here (kDiskFull). An absent
// list is not made: the directory must take the temporary. Other statuses
// as for TextOpenList.
uint16_t PrepareListReplace(ListReplace& r, std::string_view path, int64_t reserve = 0);

// What a replace writes, built from the list's bytes as they stand at that
// moment (empty for an absent list); keepOther asks that those bytes be
// kept beside first (the list was changed in a way the content does not
// carry).
struct ListBuild {
  std::string content;
  bool keepOther = false;
  // When not empty, the list is these pieces one after another instead of
  // `content`: bytes the builder's caller keeps until the replace is done
  // (most of a big list as it was loaded, written without a copy).
  std::vector<std::string_view> pieces{};
};
using ListBuilder = std::function<ListBuild(std::string_view now)>;
// The bytes of pieces one after another: their size, and whether they are
// `bytes` (a piece that lies where those bytes lie needs no look).
size_t PiecesSize(const std::vector<std::string_view>& pieces);
bool PiecesAre(const std::vector<std::string_view>& pieces, std::string_view bytes);

// Replaces the list prepared with new content, losing no line that any
// program appended at any moment. Under the list's exclusive lock, `build`
// gets the bytes on disk (the watched ones when the list stands as they
// were read) and gives the new list; a list that would come out
// as it is stays unwritten (a missing list stays missing when the content
// is empty). Bytes appended to the old file while the new one is written
// are carried into it, before and after the rename, until no more come; a
// list replaced or changed otherwise by another program before the rename
// is read again and `build` asked again. Statuses: kOk; kDiskFull (no room,
// the old list stays whole); kOtherVersionNotKept (keepOther, and the bytes
// could not be written beside: nothing replaced, report.keptStatus says
// why); kAccessDenied, kUnsafeLink and the rest as PrepareListReplace when
// the list became another since; kLockViolation when the list kept being
// replaced. The prepared replace is used up either way.
uint16_t ReplaceList(ListReplace& r, const ListBuilder& build, ListWriteReport& report);
// The same for the usual case, the list as loaded and the content made
// from it: when the bytes on disk are the loaded ones with more after them,
// the new list is the content with those bytes after it (lines other
// programs appended since the load keep their place at the end); when the
// bytes differ otherwise, they are kept beside (report.keptName) and the
// list replaced by the content.
uint16_t ReplaceList(ListReplace& r, std::string_view loaded, std::string_view content,
                     ListWriteReport& report);

// An advisory lock on the directory where the list `path` really lies,
// held while f stays open (Close releases it) whatever happens to the files
// in it: kLockViolation when another holder has it, in this program or
// another. A link
// is followed to the file it names, so that lists linked to one shared list
// share one lock; a list not made yet locks the directory it would be made
// in.
uint16_t LockListDirectory(File& f, std::string_view path);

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
