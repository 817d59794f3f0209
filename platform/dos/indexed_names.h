#pragma once
// The DOS services' side of the directory index (directory_index.h): the
// names of a directory as a lookup has them, from the live operation's
// index or read afresh, and zub's own changes to directories noted there.
#include <sys/stat.h>

#include <memory>

#include "platform/dos/dir_names.h"

namespace dos::internal {

// The names of one directory as one lookup has them: the index's (valid
// while the operation lives and nothing changes them), or read for this
// lookup alone and owned here.
class NamesAt {
 public:
  NamesAt() = default;
  explicit NamesAt(const DirNames* indexed) : names_(indexed) {}
  explicit NamesAt(std::unique_ptr<DirNames> read) : read_(std::move(read)), names_(read_.get()) {}
  const DirNames* get() const { return names_; }
  const DirNames& operator*() const { return *names_; }
  const DirNames* operator->() const { return names_; }
  explicit operator bool() const { return names_ != nullptr; }

 private:
  std::unique_ptr<DirNames> read_;
  const DirNames* names_ = nullptr;
};

// The names in the directory at the Linux path dir: from the live index,
// read into it the first time; with no operation live, read now. Empty
// (false) when dir is no directory that can be read. dirStat, when given,
// is dir's status taken just before.
NamesAt NamesIn(const char* dir, const struct stat* dirStat = nullptr);

// zub's own changes, applied to the live index (nothing without one, or
// when it has not read the directory): an entry made at the Linux path
// path, or gone from it.
void NoteMade(const char* path);
void NoteGone(const char* path);

// Directories read whole since the count was last reset (the tests' and
// benchmarks' count).
int DirectoryReadCount();
void ResetDirectoryReadCount();

}  // namespace dos::internal
