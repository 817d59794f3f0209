#pragma once
// The Linux side of the DOS services: path resolution, the kinds of open
// file, status mapping, temporaries, locks, the write rules and the packed
// file time. Shared by the DOS services' own files and by the platform
// libraries built on them (platform/lists, platform/archives); nothing
// above platform/ includes it.
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace dos::internal {

// File::kind.
enum Kind : uint8_t { kClosed = 0, kTextIn = 1, kTextOut = 2, kRecordRead = 3, kRecordReadWrite = 4 };

constexpr int kHostMax = 4096;

// 1-8 characters, optionally a dot and 1-3 more; none of them a blank, a
// control character or one of " * + , / : ; < = > ? [ \ ] |.
bool IsDosName(std::string_view name);
bool IsDosNameChar(unsigned char c);
// A file name under the name rule in force (dos.h): IsDosName, or a long
// name.
bool IsSystemName(std::string_view name);
// Equal when a-z and A-Z are taken as the same.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// A DOS path split into the Linux directory its last component lies in and
// that last component (empty when the path names a directory).
struct ParentDir {
  char dir[kHostMax];
  char last[kMaxPath + 1];
  // dir's status as the resolve found it, when it looked (dirKnown): a
  // lookup in dir takes it instead of looking again.
  struct stat dirStat {};
  bool dirKnown = false;
};
// Resolves every component but the last, directories of any name; statuses 3
// and 15.
uint16_t ResolveParent(std::string_view path, ParentDir& p);
// Whether p.dir is a directory, with its status in st: the one the resolve
// took, when it took one.
bool ParentIsDirectory(const ParentDir& p, struct stat& st);
// The Linux path of a DOS path taken in exactly its letters, into out
// (kHostMax): what HostPath gives for it when every component is there so.
// False for a path HostPath answers otherwise (a ".." it stops at the
// drive's root, no DOS name at the end, too long).
bool ExactPath(std::string_view path, char* out);
// The Linux path of an existing entry, as HostPath finds it, with its own
// status (lstat) in own and, for a link, the status of what it names in st
// (else own). A path whose every component is there in its exact case,
// as the names a load found are, is answered by one lstat of it: the exact
// name comes first at every step of HostPath's resolve too. Else HostPath
// resolves it, and its answer is looked at.
uint16_t ExistingHostPath(std::string_view path, char* out, struct stat& own, struct stat& st);

// Finds a DOS name in a directory: the exact name when it exists, else the
// first in byte order of the DOS names equal to it regardless of case.
// kOk with the name in found, kFileNotFound, or kPathNotFound when the
// directory cannot be read.
// dirStat, when given, is dir's status taken just before.
uint16_t FindInDir(const char* dir, std::string_view name, char* found, const struct stat* dirStat = nullptr);
// dir + "/" + name into out (kHostMax); false when it does not fit.
bool JoinPath(char* out, const char* dir, std::string_view name);

// The I/O status for a failed Linux call.
uint16_t StatusOfErrno(int err);

// Attribute byte of a directory entry.
uint8_t AttrOf(const struct stat& st);
// No write permission bit at all, for anyone.
inline bool IsReadOnly(const struct stat& st) { return (st.st_mode & 0222) == 0; }

// Local time as DOS packed date and time (2-second steps, 1980-2107), and back.
uint32_t PackedOf(time_t t);
time_t TimeOfPacked(uint32_t packed);

// The created files not yet closed: their temporary files are removed when
// the program ends without closing them.
void RegisterCreated(int fd, const char* tempPath);
bool UnregisterCreated(int fd, const char* tempPath);  // false when not registered
void DiscardUnclosedFiles();
// The same temporary files, where RemoveTemporaries finds them.
void NoteTemporary(const char* path);
void ForgetTemporary(const char* path);
// Ends every hold of breaks (the program ends): a held break acts now.
void EndBreakHolds();
// Has the program's end discard the unclosed files, end the holds of
// breaks and, on a signal, remove the temporaries: called where the first
// of them is made.
void RegisterEndSteps();

// Creates a temporary file in target's directory, under a name of zub's own that is
// no DOS name (".zub-PID-N.tmp"), so no search or lookup ever sees it. The
// file is locked (flock) for as long as its descriptor stays open: a
// temporary whose lock another can take is stale. -1 with errno on failure.
int CreateTemp(const char* target, char* tempPath);
// True for a name of that form; pid gets the process that made it.
bool IsTempName(std::string_view name, int& pid);
// The next number of this program's temporary names.
unsigned NextTempNumber();
// A source file moved aside before it is deleted (".zub-PID-N-INO.was-NAME"):
// ino is the file that was copied, name the name it is put back under.
bool IsAsideName(std::string_view name, int& pid, unsigned long long& ino, std::string_view& original);
// The identity of a file as stat gives it, and whether two are one file
// unchanged.
FileId FileIdOf(const struct stat& st);
bool SameFileId(const FileId& a, const FileId& b);
// Renames from, never over an existing name, to host (when nameFirst) or
// else to host's name, "~" and the first free number; `name` gets the last
// component taken. kNoFreeName when ~1 to ~999 are all taken.
uint16_t RenameToFreeName(const char* from, const char* host, bool nameFirst, std::string& name);

// flock with EINTR retried. True also where the file system has no locks
// (a lock it cannot hold excludes no one, and stops nothing).
bool LockFile(int fd, int operation);

// The directory a Linux path lies in ("." for a bare name).
void DirectoryOf(const char* path, char* dir);

// The kernel's rule for a sticky directory: a file in it that neither this
// user nor the directory's owner owns cannot be replaced or deleted without
// the capability to override it.
bool StickyForbids(const struct stat& dir, const struct stat& file);
// The rule for writing through a link at the Linux path host: every link
// on the way to the file, and the file, belong to the owner of the link's
// directory or to this program's user. kOk also when host is no link;
// kUnsafeLink, or the status of the failed look.
uint16_t CheckLinkRule(const char* host);

// Opens the file a DOS path names for reading, never through a link: kOk
// with fd, st and its Linux path in host for a regular file;
// kNotRegularFile for a link or anything else; or the failure's status.
uint16_t OpenPlainFile(std::string_view path, char* host, int& fd, struct stat& st);
// Appends the bytes of fd from offset `from` to its end (kReadFault when a
// read fails).
uint16_t ReadFrom(int fd, size_t from, std::string& out);
// Whether the file open at fd holds just `bytes`, into same: read a piece
// at a time into one buffer and compared, no copy of the file kept; false
// as soon as a piece differs. kReadFault when a read fails.
uint16_t HoldsJust(int fd, std::string_view bytes, bool& same);

// Renames from to to, never over an existing entry: renameat2 with
// RENAME_NOREPLACE, else link and unlink where the file system lacks it.
// kFileExists, kNotSameDevice, or the status of the failure.
uint16_t PutInPlace(const char* from, const char* to);

// Called before every change to the disk: the tests' crash point.
void ChangePoint();
// The tests' seam: a move reports that its rename crosses file systems.
bool RenameCrossesDevices();
// The tests' seam: true, with errno ENOSPC, once the disk is to be full.
bool DiskFull();
// The status of a failed write of a list or its backup copy: kDiskFull when
// the disk or the file has no room left, else as StatusOfErrno.
uint16_t WriteStatusOfErrno(int err);

// The Linux directory a DOS directory path names; kPathNotFound when it is
// no directory.
uint16_t HostDir(std::string_view dir, char* host);

// Resets f to a freshly opened state of the given kind.
void StartFile(File& f, int fd, uint8_t kind, uint16_t recSize, const char* hostPath);
// Opens a regular file with open(2)'s flags, without blocking on a FIFO
// that took its place, and makes sure it is still a regular file (else -1,
// errno EACCES).
int OpenRegular(const char* path, int flags);
// Writes the entries of the directory path lies in to disk.
void SyncDirectoryOf(const char* path);
// The file a new one made for host takes the place of: host becomes the
// file a link names (the link rule first: kUnsafeLink). kOk when it may be
// replaced, or there is none: a regular file, not read-only, that opens for
// writing (so neither append-only nor immutable) and that the sticky rule
// lets this user replace; else kAccessDenied.
uint16_t ReplacedFile(char* host);
// The Linux path (kHostMax) of the plain file at the DOS path, one that may
// be written when `writable`; kAccessDenied for anything else.
uint16_t ExistingFile(std::string_view path, bool writable, char* host);
// Opens an existing regular file; writable asks for reading and writing.
uint16_t OpenExisting(File& f, std::string_view path, bool writable, uint8_t kind, uint16_t recSize);
// Creates a file under a temporary name in its target's directory.
uint16_t OpenCreated(File& f, std::string_view path, uint8_t kind, uint16_t recSize);
// The same for a target given as a Linux path (f closed).
uint16_t OpenCreatedAt(File& f, const char* target, uint8_t kind, uint16_t recSize);
// A text opened for appending before its Ctrl-Z: writes the file anew with
// the lines taken since the last time in before the Ctrl-Z, whole or not at
// all; those lines are taken off in either case.
uint16_t FlushInserted(File& f);
// Writes all n bytes; a failure marks f failed; `written` (when given) tells how many went out.
uint16_t WriteAll(File& f, const void* data, size_t n, size_t* written = nullptr);

}  // namespace dos::internal
