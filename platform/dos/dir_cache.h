#pragma once
// The directories the DOS services have read, held so that each is read
// once and not at every lookup in it.
//
// A directory is read whole once; from then on the kernel's change notices
// (inotify) for it, which every program's creates, deletes and renames in it
// give, zub's own included, are applied to the names held before each use.
// The times alone could not tell: mtime and ctime are kept to the
// nanosecond but set from a clock that moves in ticks (milliseconds; two
// seconds on FAT), so a change in the tick of the last one seen leaves them
// as they were. The notices carry no time: every change after the watch was
// put on comes, in order. Each use also compares the directory's identity
// (device, inode: the path may now name another directory) and its mtime and
// ctime with those last seen, and a change that came without a notice has
// the directory read again.
//
// Held are only directories on file systems of this machine's kernel, where
// every change comes with a notice; on a network or FUSE file system, where
// another machine may change a directory unnoticed, without a notice
// instance or a watch to spare, or for a directory too big for the bound,
// the directory is read at every use, as if nothing were held. At most
// kHeldDirectories directories and kHeldNames names (about 25 bytes each)
// are held; the one used longest ago goes first.
//
// In a big directory not held, a name is looked for by its letter-case
// forms; the answer is kept, under a watch of its own on the directory,
// until a notice shows an entry of that name in any case came or went.
#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos/dir_names.h"

namespace dos::internal {

constexpr int kHeldDirectories = 32;
constexpr size_t kHeldNames = 1 << 19;

// The names in the directory at the Linux path dir as they stand now, read
// when they are not held. Null when dir is no directory that can be read.
// The names stay as given until the next call.
// dirStat, where a function takes it, is dir's status taken just before,
// which it uses instead of looking again.
const DirNames* NamesIn(const char* dir, const struct stat* dirStat = nullptr);

// What trying the letter-case forms of one name in a directory found: the
// first form there, none, or that only the directory's own names can tell;
// and how many forms were tried.
struct FormsTried {
  enum class Result { Found, None, Unknown };
  Result result = Result::Unknown;
  std::string found;
  size_t tried = 0;
};

// The names in dir as they stand when they are held. Else, when trying the
// letter-case forms of `name` one by one (each a stat) costs less than
// reading dir (the forms tried in it so far and `most` more would cost less
// than reading it whole), null with `tried` set and `forms` what `tries`
// found (given the directory open, or -1 to open it), or what an earlier
// try found, kept while the directory's change
// notices show that no entry of that name in any case came or went. Else
// dir's names, read. Null without `tried` when dir is no directory that can
// be read.
const DirNames* NamesOrTries(const char* dir, const struct stat* dirStat, std::string_view name, size_t most,
                             const std::function<FormsTried(int)>& tries, FormsTried& forms, bool& tried);

// The names of dir when they are held as they stand, to be had without a
// read; else null.
const DirNames* HeldNamesIn(const char* dir, const struct stat* dirStat = nullptr);
// The same; when they are not held, `absent` tells whether an earlier try
// of the letter-case forms of `name` in dir found none, which still stands.
const DirNames* HeldNamesIn(const char* dir, const struct stat* dirStat, std::string_view name, bool& absent);

// Forgets every directory held (the tests' and benchmarks' seam).
void ForgetDirectories();
// Directories read whole since the count was last reset.
int DirectoryReadCount();
void ResetDirectoryReadCount();
// While set, no directory is held: each use reads it (as where no change
// notices can be had).
void HoldNoDirectories(bool none);

}  // namespace dos::internal
