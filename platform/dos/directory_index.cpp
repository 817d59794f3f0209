// The directory index of one operation and the names lookups take from it:
// see directory_index.h and indexed_names.h.
#include "platform/dos/directory_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/indexed_names.h"

namespace dos::internal {

// The directories an operation has read, each found by its identity, so
// that a directory put in another's place under the same path is read in
// itself. An operation reads few directories: a list is searched.
struct IndexedDirectories {
  struct Directory {
    dev_t dev = 0;
    ino_t ino = 0;
    DirNames names;
  };
  std::vector<std::unique_ptr<Directory>> dirs;

  DirNames* Find(const struct stat& st) {
    for (const auto& d : dirs)
      if (d->dev == st.st_dev && d->ino == st.st_ino) return &d->names;
    return nullptr;
  }
};

namespace {

// The index of the operation that lives, registered by its DirectoryIndex.
IndexedDirectories* live = nullptr;
int reads = 0;

// Reads every name of the directory open at fd (of status st) into names,
// and closes fd: getdents64 straight into one buffer on the stack, each name
// appended where it lies there, the names' room taken once from the
// directory's size.
void ReadNames(int fd, const struct stat& st, DirNames& names) {
  names.Clear();
  names.Reserve(static_cast<size_t>(st.st_size));
  alignas(8) char buffer[64 * 1024];
  for (;;) {
    const long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(buffer + at);
      const std::string_view name(e->d_name);
      if (name != "." && name != "..") names.Append(name);
      at += e->d_reclen;
    }
  }
  close(fd);
  names.Fit();
  ++reads;
}

// The directory of the Linux path and the status of that directory; false
// when it has none.
bool DirectoryOfPath(const char* path, struct stat& st) {
  char dir[kHostMax];
  DirectoryOf(path, dir);
  return stat(dir, &st) == 0;
}

DirNames* IndexedDirOf(const char* path) {
  if (live == nullptr || live->dirs.empty()) return nullptr;
  struct stat st;
  return DirectoryOfPath(path, st) ? live->Find(st) : nullptr;
}

std::string_view LastComponent(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? path : slash + 1;
}

}  // namespace

NamesAt NamesIn(const char* dir, const struct stat* dirStat) {
  if (live != nullptr) {
    struct stat st;
    if (dirStat != nullptr) {
      st = *dirStat;
    } else if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) {
      return NamesAt();
    }
    if (const DirNames* names = live->Find(st)) return NamesAt(names);
  }
  const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return NamesAt();
  // Kept under the identity of the directory opened, which is the one read.
  struct stat opened;
  if (fstat(fd, &opened) != 0) {
    close(fd);
    return NamesAt();
  }
  if (live == nullptr) {
    auto names = std::make_unique<DirNames>();
    ReadNames(fd, opened, *names);
    return NamesAt(std::move(names));
  }
  auto d = std::make_unique<IndexedDirectories::Directory>();
  d->dev = opened.st_dev;
  d->ino = opened.st_ino;
  ReadNames(fd, opened, d->names);
  live->dirs.push_back(std::move(d));
  return NamesAt(&live->dirs.back()->names);
}

void NoteMade(const char* path) {
  if (DirNames* names = IndexedDirOf(path)) names->Add(LastComponent(path));
}

void NoteGone(const char* path) {
  if (DirNames* names = IndexedDirOf(path)) names->Remove(LastComponent(path));
}

int DirectoryReadCount() { return reads; }

void ResetDirectoryReadCount() { reads = 0; }

}  // namespace dos::internal

namespace dos {

DirectoryIndex::DirectoryIndex() {
  if (internal::live != nullptr) return;
  dirs_ = std::make_unique<internal::IndexedDirectories>();
  internal::live = dirs_.get();
}

DirectoryIndex::~DirectoryIndex() {
  if (dirs_ != nullptr && internal::live == dirs_.get()) internal::live = nullptr;
}

}  // namespace dos
