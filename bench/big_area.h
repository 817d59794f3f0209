#pragma once
// Areas as uploads leave them: many files whose names are in lower case on
// disk, and a FILES.BBS in capitals that names them in capitals, as lists
// do. Each is made once in a run, under the scratch root.
#include <string>

namespace bench {

// The name a file of such an area has on disk ("f0000001.zip") and in its
// list ("F0000001.ZIP"); `letter` tells the areas apart.
std::string DiskName(char letter, int n);
std::string ListedName(char letter, int n);

// Makes `count` empty files named DiskName(letter, 1..count) in dir (which
// must exist).
void FillLowerCase(const std::string& dir, char letter, int count);

// C:\LOWER\: 65,000 files of lower-case names and a FILES.BBS in capitals
// whose 65,000 lines name them, in name order, with descriptions in no
// order; the one first by description is line kFirstByDescriptionLine.
constexpr int kLowerFiles = 65000;
constexpr int kFirstByDescriptionLine = 40000;
extern const char* const kFirstByDescription;
struct LowerArea {
  std::string dir;   // the Linux directory
  std::string list;  // the bytes of its FILES.BBS as made
};
const LowerArea& Lower();

// Areas of mixed names, as uploads leave them under zub.conf's
// long-names = yes: file n is a long name of 20-60 bytes (one in three of
// them with blanks) when n is even, else an 8.3 name in lower case. The
// name it has on disk, and the one its list gives it: the 8.3 names in
// capitals, the long ones as on disk.
std::string MixedDiskName(int n);
std::string MixedListedName(int n);
// Makes empty files named MixedDiskName(1..count) in dir (which must
// exist).
void FillMixedNames(const std::string& dir, int count);

// C:\LONGNAME\: kLowerFiles files of mixed names and a FILES.BBS naming
// every one of them in name order, each line in the layout zub writes.
const LowerArea& LongNamed();

}  // namespace bench
