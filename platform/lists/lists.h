#pragma once
// The description lists (FILES.BBS) that other programs write as well: their
// reading, the lock that tells two zubs apart, the replace of a whole list
// and the append of lines, and the backup copy kept of a version zub cannot
// merge. Paths are DOS paths, found as the DOS services find them
// (platform/dos/dos.h); statuses are the DOS services' I/O statuses.
//
// This library knows lines and bytes, not entries.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace lists {

using dos::File;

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

// A status of the list services, next to the DOS ones: the list stayed busy (another process
// kept it open for writing, or its last line unfinished) until the wait
// gave up; nothing of the write was done.
constexpr uint16_t kListBusy = 248;

// Why a write waits for a list, at one step of the wait.
struct ListBusy {
  std::string listName;     // the list's file name as it stands on disk
  bool writerOpen = false;  // another process has the list open for writing
  bool lineOpen = false;    // its last line, written by another program, has no line end yet
  std::string program;      // the process holding it open, when it can be named
  int pid = 0;              // its process id, 0 when unknown
  int64_t waitedMs = 0;     // since the wait began
};
// Asked at every step of a wait (about every 50 ms; every 250 ms where
// the processes must be looked through): true to wait on, false to give
// up. The wait sleeps between steps.
using ListWait = std::function<bool(const ListBusy&)>;
// How long a write waits for a busy list unless its caller says otherwise.
constexpr int64_t kListWaitMs = 30000;
// Waits up to kListWaitMs.
bool WaitUpToLimit(const ListBusy& busy);

// Waits while the list at path is busy: another process has it open for
// writing (learnt from a read lease, which the kernel grants only while no
// one has the file open for writing; where it is refused, from the
// processes' open files in /proc), or, where that cannot be learnt, while
// its last line past its first `ownEnd` bytes has no line end. kOk when it
// is not busy (or there is no list), kListBusy when `wait` gave up; a
// status of the list's lookup otherwise.
uint16_t WaitForList(std::string_view path, size_t ownEnd, const ListWait& wait);

// What a list write did.
struct ListWriteReport {
  bool written = false;  // the list on disk changed (false: it stays as it was)
  bool created = false;  // there was no list; this write made it
  bool rebuilt = false;  // written anew as a temporary, renamed into place
  // Bytes other programs appended to the list while it was written anew,
  // carried into the new file: before its rename, and after it (appended to
  // the old file by a program that opened it before the rename).
  int64_t carried = 0;
  int64_t carriedAfterRename = 0;
  // The backup copy made of the other version (ReplaceList): its name
  // ("FILES.BBS~1"), else empty; with kOtherVersionNotKept, why it could
  // not be written (kDiskFull, kNoFreeName, ...).
  std::string keptName;
  uint16_t keptStatus = 0;
  // AppendListLines: the lines of the list written (bytes carried over
  // aside), and the line end the new lines got.
  int32_t lines = 0;
  std::string lineEnd;
};

// What a list that an append makes takes. Made by root (a cron job), it
// takes the owner and group of its directory, so that the board's own user
// can write it still. Its permission bits are `mode` when given (those of
// the board's other lists), else 0664 in a directory its group may write,
// else 0666 less the umask.
struct NewList {
  int mode = -1;  // -1: none given
};

// The name a list has on disk (its last component) and its permission
// bits; kFileNotFound when there is no list, else as TextOpenList.
uint16_t ListLooks(std::string_view path, std::string& diskName, uint32_t& mode);

// Appends lines (each without its line end) to the list at path, as a move
// into its area does. The list is found by its name at this call; a link is
// written through only under the link rule. The line end of the new lines
// is the one of the list's own first line (CR LF, CR or LF as it stands;
// CR LF for a list without a line end yet), found from its bytes at this
// moment; a last line without its line end gets one first, and a last
// line ending in a CR alone, in a list whose lines end in CR LF or LF, gets
// an LF after that CR (its line end completed).
// - A list without a Ctrl-Z is opened with O_APPEND and all the lines go
//   out in one write, so that they land whole after whatever other
//   programs appended; then it is synced.
// - A list with a Ctrl-Z is rebuilt from its bytes at this moment: the
//   lines go in before the first Ctrl-Z, which stays, with all that
//   follows it, after them; written anew as a temporary and renamed into
//   place, with what others append meanwhile carried over.
// - No list: one is made with the lines (whole or not at all) and its
//   directory synced.
// kListFull (nothing written) when the list would hold more than
// kMaxListLines lines; kDiskFull when the disk has no room (nothing of the
// lines stays); kAccessDenied for a list that may not be written (read-only,
// immutable; append-only with a Ctrl-Z to write before); kNotRegularFile,
// kUnsafeLink, kPathNotFound, kDirectoryUnreadable as found.
// Waits first, by `wait`, while another process has the list open for
// writing (kListBusy, nothing written, when the wait gives up). A list made
// takes what `made` says (NewList).
uint16_t AppendListLines(std::string_view path, const std::vector<std::string>& lines,
                         ListWriteReport& report, const ListWait& wait = WaitUpToLimit,
                         const NewList& made = {});

// A replace of a list prepared before anything is asked: the temporary it
// will be written through, made in the directory the list really lies in.
// Kept until ReplaceList or CancelListReplace; the destructor cancels. A
// way out of the program removes the temporary.
struct ListReplace;
void CancelListReplace(ListReplace& r);
struct ListReplace {
  std::string path;     // the DOS path prepared
  bool absent = false;  // there was no list when prepared
  // The bytes of the list its caller knows (as loaded): a last line
  // without a line end within them is the list's own, not another
  // program's line still being written.
  size_t ownEnd = 0;
  // The bytes themselves, when the caller keeps them until ReplaceList
  // returns: a list on disk that holds just them is compared with them
  // and not copied.
  std::string_view known;
  int tempFd = -1;       // internal
  std::string tempPath;  // internal
  ListReplace() = default;
  ListReplace(const ListReplace&) = delete;
  ListReplace& operator=(const ListReplace&) = delete;
  ~ListReplace() { CancelListReplace(*this); }
};
// Learns whether the list at path can be replaced by doing it: makes the
// temporary in the directory of the file the list names and opens the list
// for writing (so an append-only or immutable list, or one that is
// read-only, is refused: kAccessDenied), and applies the sticky rule (another user's list
// in a sticky directory: kAccessDenied) and the link rule (kUnsafeLink).
// `reserve` bytes of disk are taken for the temporary at once, so that a
// disk without room for the new list says so here (kDiskFull). An absent
// list is not made: the directory must take the temporary. Other statuses
// as for TextOpenList.
uint16_t PrepareListReplace(ListReplace& r, std::string_view path, int64_t reserve = 0);

// What a replace writes, built from the list's bytes as they stand at that
// moment (empty for an absent list); keepOther asks that those bytes be
// kept as a backup copy first (the list was changed in a way the content
// does not carry).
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
// `bytes` (a piece pointer-equal to its part of them is not compared).
size_t PiecesSize(const std::vector<std::string_view>& pieces);
bool PiecesAre(const std::vector<std::string_view>& pieces, std::string_view bytes);

// Replaces the list prepared with new content, losing no line that any
// program appended at any moment. Under the list's exclusive lock, `build`
// gets the bytes on disk, read at that moment, and gives the new list; a
// list that would come out as it is stays unwritten (a missing list stays
// missing when the content is empty). Bytes appended to the old file while
// the new one is written are carried into it, before and after the rename,
// until no more come; a list replaced or changed otherwise by another
// program before the rename is read again and `build` asked again.
// Statuses: kOk; kDiskFull (no room, the old list stays whole);
// kOtherVersionNotKept (keepOther, and the backup copy could not be
// written: nothing replaced, report.keptStatus says why); kAccessDenied,
// kUnsafeLink and the rest as PrepareListReplace when the list became
// another since; kLockViolation when the list kept being replaced. The
// prepared replace is used up either way.
// Before the rename it waits, by `wait`, while another process has the
// list open for writing or another program's last line is unfinished
// (kListBusy, nothing replaced, when the wait gives up); after it, lines
// still written to the old file by a program that opened it before are
// carried over until that program closes it (or the wait gives up).
uint16_t ReplaceList(ListReplace& r, const ListBuilder& build, ListWriteReport& report,
                     const ListWait& wait = WaitUpToLimit);
// The same for the usual case, the list as loaded and the content made
// from it: when the bytes on disk are the loaded ones with more after them,
// the new list is the content with those bytes after it (lines other
// programs appended since the load keep their place at the end); when the
// bytes differ otherwise, they are kept as a backup copy (report.keptName)
// and the list replaced by the content.
uint16_t ReplaceList(ListReplace& r, std::string_view loaded, std::string_view content,
                     ListWriteReport& report, const ListWait& wait = WaitUpToLimit);

// An advisory lock on the directory where the list `path` really lies,
// held while f stays open (Close releases it) whatever happens to the files
// in it: kLockViolation when another holder has it, in this program or
// another. A link
// is followed to the file it names, so that lists linked to one shared list
// share one lock; a list not made yet locks the directory it would be made
// in.
uint16_t LockListDirectory(File& f, std::string_view path);

// Opens a description list for reading. A list that does not exist reads
// as empty, with absent set, and nothing is created. kPathNotFound: no such
// directory; kDirectoryUnreadable: the directory cannot be searched;
// kNotRegularFile: the name is a directory, FIFO, device or socket, or a
// link to nothing; kAccessDenied: the list may not be read.
uint16_t TextOpenList(File& f, std::string_view path, bool& absent);

// Writes bytes to a backup copy: a new file in the directory of path, named
// path's last component followed by "~" and the first free number (no DOS
// name, so zub and a BBS never list it), whole or not at all, synced; `name` gets that name.
// kNoFreeName when ~1 to ~999 are all taken; kDiskFull when the disk has no
// room for it.
uint16_t WriteBackupCopy(std::string_view path, std::string_view bytes, std::string& name);

}  // namespace lists
