#pragma once
// Shared by the list services' own files only: finding a list by its name,
// holding it locked while it is read and replaced, and carrying over what
// other programs append to it meanwhile.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/lists/lists.h"

namespace lists::internal {

using namespace dos;
using namespace dos::internal;

// Returned inside the list services when the list was replaced or changed
// otherwise before the rename: the work starts again from the list as it
// is then.
constexpr uint16_t kStartAgain = 0xFFFF;
// The work starts again only when another program wrote the list
// meanwhile, so each start again is that program's progress; it stops,
// the list busy (kLockViolation), when the list is still being replaced
// after this long.
constexpr int kBusyMs = 10000;
int64_t NowMs();  // a monotonic clock
class StartsAgain {
 public:
  StartsAgain() : until_(NowMs() + kBusyMs) {}
  // True for the first start, and while the time lasts.
  bool Next() { return first_ ? !(first_ = false) : NowMs() < until_; }

 private:
  int64_t until_;
  bool first_ = true;
};

// A list's name and the file it names.
struct ListTarget {
  char name[kHostMax];  // the Linux path of the list's own name
  char real[kHostMax];  // the file it names, links followed (the name when absent)
  bool absent = false;  // no list of that name yet
  int newMode = -1;     // the permission bits a list made here takes (NewList)
};

// Finds the list a DOS path names: kOk, with absent set when the directory
// holds no such name; kPathNotFound (no such directory), or
// kDirectoryUnreadable (one that cannot be searched).
uint16_t FindList(std::string_view path, char* host, bool& absent);
// FindList, then the file the name stands for, to be written: a link only
// under the link rule (kUnsafeLink); kNotRegularFile for a directory, FIFO
// and the like, or a link to nothing.
uint16_t ResolveList(std::string_view path, ListTarget& t);

// Counts the lines of a text fed in pieces, up to its first Ctrl-Z: CR,
// CR LF and a lone LF end a line, a last line without one counts too.
struct LineCounter {
  int64_t ended = 0;
  bool open = false;
  bool afterCr = false;
  bool stopped = false;  // a Ctrl-Z was met
  // Feeds a piece; the offset of a Ctrl-Z in it, or npos.
  size_t Feed(std::string_view piece);
  int64_t Lines() const { return ended + (open ? 1 : 0); }
};

// The form of a list's bytes: where its text ends (the first Ctrl-Z, or
// the end), its lines, whether its last line lacks a line end, and the end
// of its first line (CR LF where it has none yet).
struct ListForm {
  size_t textEnd = 0;
  bool hasCtrlZ = false;
  LineCounter count;
  std::string lineEnd = "\r\n";
  bool crAtEnd = false;  // the first line end is a CR that ended the bytes seen
  int64_t Lines() const { return count.Lines(); }
  bool LastLineOpen() const { return count.open; }
  // The text ends in a CR alone where its lines end in CR LF or LF: that
  // line end is completed with an LF before lines are added, so that a
  // reader that splits on the list's own line end sees the line apart.
  bool LastCrUnfinished() const { return count.afterCr && !count.open && lineEnd != "\r"; }
  // Takes in bytes that came after the ones seen.
  void Extend(std::string_view more);
};
ListForm FormOf(std::string_view bytes);
// The bytes lines take at the end of a text of this form, each ended with
// its line end; a last line without its line end gets one first, and a
// last CR alone in a list of CR LF or LF lines an LF.
std::string LineBytes(const ListForm& form, const std::vector<std::string>& lines);
// A list's bytes with the lines in before its first Ctrl-Z.
std::string WithLines(std::string_view bytes, const ListForm& form, const std::vector<std::string>& lines);

// Waits for writes to one open file: an inotify watch on the file itself,
// or plain waits where the system gives none. Watches of one file share
// its watch descriptor.
class ChangeWatch {
 public:
  // fromRead: put on before the file was read, so that Changed() can tell
  // whether what was read still stands.
  explicit ChangeWatch(int fileFd, bool fromRead = false);
  ~ChangeWatch();
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;
  // Waits up to ms; false when the file surely got no write meanwhile.
  bool Wait(int ms);
  bool Watches() const;
  // Whether the file may have got a write since it was read (true when the
  // watch cannot tell: none, one put on after the read, one that ended with
  // its file, or one of another process).
  bool Changed();

 private:
  // Takes the notices waiting, for every watch alive.
  static void TakeNotices();

  int wd_ = -1;
  pid_t owner_ = 0;  // the process whose notice instance holds wd_
  bool fromRead_ = false;
  bool seen_ = false;     // a write was seen
  bool pending_ = false;  // one that Wait or Changed has not told of yet
};
// Who has one file open for writing.
struct Writers {
  bool known = false;   // whether that could be learnt
  bool open = false;    // a process has it open for writing
  std::string program;  // the first such process found in /proc, when looked for
  int pid = 0;
  bool fromProc = false;  // learnt from /proc, the lease refused
};
// Learns who has the file open for writing; fd is open for reading only,
// and this process holds no descriptor open for writing to it. A read
// lease, taken and given back at once, tells it in a microsecond; where
// the kernel refuses one (the file is another user's and this process has
// no CAP_LEASE, a file system without leases) the open files in /proc are
// looked through instead (a few milliseconds), which sees every process
// only as root. `name`: a process found open is named from /proc.
Writers WritersOf(int fd, bool name);

// One wait for a busy list: whether it is busy, and the steps between.
class ListWaiter {
 public:
  ListWaiter(const ListWait& wait, const char* host);
  // Whether the list open at fd (for reading only) is busy now: another
  // process has it open for writing, or, where that cannot be learnt, its
  // last line past its first ownEnd bytes has no line end.
  bool Busy(int fd, size_t ownEnd);
  // Whether another process has it open for writing; `known` whether that
  // could be learnt.
  bool WriterOpen(int fd, bool& known);
  // One step: tells the wait, and sleeps unless it gave up (false).
  bool Step();

 private:
  const ListWait& wait_;
  ListBusy busy_;
  int64_t start_ = -1;
  int64_t named_ = -1;  // when /proc last named the holder
  bool slow_ = false;   // /proc was looked through: longer steps
};

// Quiet this long, a file being appended to gets no more of a line.
constexpr int kSettleMs = 20;

// A list opened by its name and locked, its bytes as read from the file,
// with what was appended since after them.
struct HeldList {
  int fd = -1;
  struct stat st {};
  // Writes to the file from before it was read on.
  std::unique_ptr<ChangeWatch> watch;
  HeldList() = default;
  HeldList(const HeldList&) = delete;
  HeldList& operator=(const HeldList&) = delete;
  ~HeldList();

  std::string_view Bytes() const { return bytes_; }
  // Reads the file whole. A file that holds just `known` (bytes its caller
  // keeps while the list is held, such as the list as loaded) is read and
  // compared with them a piece at a time, and Bytes() is then a view of
  // `known`: a big list left as it was costs no copy of its own.
  uint16_t Read(std::string_view known = {});
  // Bytes appended to the file since.
  void Add(std::string_view more);

 private:
  std::string read_;
  std::string_view bytes_;  // read_, or the caller's `known`
};
// Opens the list at path for reading, takes its lock (LOCK_SH or LOCK_EX)
// and makes sure the name still holds the file locked, else takes the file
// that took its place; then reads it whole. absent: nothing holds the name.
// watch: writes to it are watched from before the read (a replace, which
// then need not read it again before the rename to know it stands; the
// watch costs a millisecond or more to give back, too much for every
// append). known: as HeldList::Read.
uint16_t HoldList(const char* path, int lockOperation, HeldList& h, bool& absent, bool watch = false,
                  std::string_view known = {});

// Writes `out` through the open temporary as the new list, carries into it
// what other programs append to the held list meanwhile, renames it into
// the held list's place and syncs it and its directory; then carries what
// still comes to the old file after the rename. For an absent list the new
// one is put in place only where no list has appeared (else kStartAgain).
// kStartAgain, nothing replaced, when the held list was replaced or changed
// otherwise before the rename. The temporary stays open (and locked) for
// the caller to close.
// Before the rename it waits while the list is busy (ListWaiter; ownEnd
// as there), and gives up with kListBusy when the wait does; after it, it
// carries over until the last writer of the old file closes it.
uint16_t RewriteHeld(HeldList& h, const ListTarget& t, int tempFd, const char* tempPath,
                     const std::vector<std::string_view>& out, ListWriteReport& report, const ListWait& wait,
                     size_t ownEnd);

// Copies bytes to a backup copy of host: a new file in its directory, named
// host's last component, "~" and the first free number, whole or not at
// all; `name` gets that name.
uint16_t WriteBackupCopyHost(const char* host, std::string_view bytes, std::string& name);

}  // namespace lists::internal
