#pragma once
// The directory index of one operation: a load of an area, a commit, one
// batch area's run. While a DirectoryIndex lives, each directory whose names
// a lookup or a search needs is read once into it, and zub's own creates,
// renames and deletes through the DOS services are applied to it, so the
// operation's lookups of names in another letter case cost no further read.
// When it ends, nothing is kept: no directory's names and no watch outlive
// the operation, so the next one sees whatever another program changed in
// between. Outside an operation, each lookup that needs a directory's names
// reads it afresh.
//
// A name in its exact case is always tried first, by one lstat, so a name
// another program makes during the operation is found in its exact case;
// in another case, from the next operation on.
//
// The DOS services are called by path (FindFirst, RenameFile, the opens)
// and take no index parameter: the index registers itself while it lives,
// one at a time. One made while another lives registers nothing and shares
// that one's names; the first one made ends the operation. Lookups are made
// on the program's own thread only.
#include <memory>

namespace dos {

namespace internal {
struct IndexedDirectories;
}  // namespace internal

class DirectoryIndex {
 public:
  DirectoryIndex();
  ~DirectoryIndex();
  DirectoryIndex(const DirectoryIndex&) = delete;
  DirectoryIndex& operator=(const DirectoryIndex&) = delete;

 private:
  // Null when another index was live when this one was made.
  std::unique_ptr<internal::IndexedDirectories> dirs_;
};

}  // namespace dos
