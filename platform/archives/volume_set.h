#pragma once
// Archives split over several files. An ARJ volume set is X.ARJ, X.A01,
// X.A02, ...; a split ZIP is X.Z01, X.Z02, ... and X.ZIP, which ends the set
// with its central directory. The members are read from the first part; a
// later part is no archive of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archives/archive_kind.h"

namespace archives::internal {

// Whether the file named `name` (a path), starting with `head` (n bytes) of
// kind `kind` (null: none known), is a later part of a set by its name: an
// ARJ named X.Ann, a file named X.Znn that does not start as X.Z01 does.
bool IsLaterPart(std::string_view name, const ContentKind* kind, const uint8_t* head, size_t n);
// Whether the file open at fd ends with the end record of a ZIP on a disk
// other than the first: the last part of a split ZIP.
bool EndsSplitZip(int fd);

// The volumes of the ARJ set whose first volume is `first` (an absolute
// path) and starts with `head`: the first, then each later one found beside
// it; empty when the archive is no volume set.
std::vector<std::string> ArjVolumes(const std::string& first, const uint8_t* head, size_t n);

}  // namespace archives::internal
