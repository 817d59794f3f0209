#pragma once
// An archive's own description, FILE_ID.DIZ or else DESC.SDI, as the lines
// of a FILES.BBS entry.
#include <string_view>
#include <vector>

#include "common/text.h"
#include "platform/archives/archives.h"

// The room for text on a description or continuation line.
constexpr int kDescriptionRoom = 47;
// A description member longer than this is no description.
constexpr int kMaxDescriptionBytes = 65536;

// The first line is the file's description, each further one the text of a
// continuation line.
using DescriptionLines = std::vector<Text<kDescriptionRoom>>;

// The lines of a description text as its author wrote it, in the PC
// character set: a line ends at CR LF, LF or CR; a Ctrl-Z ends the text; a
// tab becomes blanks to the next multiple of 8, any other control character
// a blank. Leading and trailing empty lines are dropped, inner ones kept;
// the first line loses its leading blanks, every line its trailing ones. A
// line longer than the room goes on in further lines, broken after its last
// word that fits, else at the room.
void DescriptionTextLines(std::string_view text, DescriptionLines& lines);

// The description lines of the archive at path, read as `options` say
// (watched, stopped, bounded in time), and how the read went: kFound with
// the lines, or why there are none (a member longer than
// kMaxDescriptionBytes is kTooLong, one without any text kEmptyMember).
archives::ArchiveRead ReadArchiveDescription(std::string_view path, DescriptionLines& lines,
                                             const archives::ArchiveReadOptions& options = {});

// True when a read that gave no description may have missed one: the file
// or its archiver failed, it took too long, the archive is damaged,
// encrypted or needs an archiver not installed, or its member is over the
// cap. False for a description read and for a file that has none to give
// (not an archive, no such member, an empty one, one compressed file, a
// later part of a set).
bool DescriptionUnread(archives::ArchiveReason reason);
