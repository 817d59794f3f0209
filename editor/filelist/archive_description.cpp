// An archive's FILE_ID.DIZ or DESC.SDI split into description lines, wrapped to fit an entry.
#include "editor/filelist/archive_description.h"

#include <algorithm>
#include <string>

#include "platform/archives/archives.h"
#include "platform/dos/dos.h"

namespace {

constexpr int kTabStop = 8;

// Every piece of the line that fits the room, in order; the blanks where a
// line breaks go with the break.
void AddWrapped(std::string_view line, DescriptionLines& lines) {
  while (line.size() > static_cast<size_t>(kDescriptionRoom)) {
    // The last blank within the room that follows a word, else the room.
    size_t cut = kDescriptionRoom;
    for (size_t i = kDescriptionRoom; i >= 1; --i) {
      if (line[i] == ' ' && line[i - 1] != ' ') {
        cut = i;
        break;
      }
    }
    lines.emplace_back(WithoutTrailingBlanks(line.substr(0, cut)));
    line.remove_prefix(cut);
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  }
  lines.emplace_back(line);
}

void EndLine(std::string& line, DescriptionLines& lines) {
  std::string_view text = WithoutTrailingBlanks(line);
  if (lines.empty()) text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (!lines.empty() || !text.empty()) AddWrapped(text, lines);
  line.clear();
}

}  // namespace

void DescriptionTextLines(std::string_view text, DescriptionLines& lines) {
  lines.clear();
  std::string line;
  size_t i = 0;
  for (; i < text.size() && text[i] != dos::kCtrlZ; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      EndLine(line, lines);
    } else if (c == '\t') {
      line.append(kTabStop - line.size() % kTabStop, ' ');
    } else {
      const auto byte = static_cast<unsigned char>(c);
      line.push_back(byte < 32 || byte == 127 ? ' ' : c);
    }
  }
  EndLine(line, lines);
  while (!lines.empty() && lines.back().Empty()) lines.pop_back();
}

archives::ArchiveRead ReadArchiveDescription(std::string_view path, DescriptionLines& lines,
                                             const archives::ArchiveReadOptions& options) {
  lines.clear();
  // One byte more than a description may have tells a longer member. The
  // room is not cleared first, nor taken from the heap (a batch reads
  // thousands in a row): only the bytes read are looked at.
  constexpr int kRoom = kMaxDescriptionBytes + 1;
  char member[kRoom];
  constexpr std::string_view kNames[] = {"FILE_ID.DIZ", "DESC.SDI"};
  archives::ArchiveRead read = archives::ReadArchiveMember(path, kNames, 2, member, kRoom, options);
  if (read.reason != archives::ArchiveReason::kFound) return read;
  // A member too long or without any text is no description.
  if (read.len > kMaxDescriptionBytes) {
    read.reason = archives::ArchiveReason::kTooLong;
    return read;
  }
  DescriptionTextLines(std::string_view(member, static_cast<size_t>(read.len)), lines);
  if (lines.empty()) read.reason = archives::ArchiveReason::kEmptyMember;
  return read;
}

bool DescriptionUnread(archives::ArchiveReason reason) {
  using R = archives::ArchiveReason;
  switch (reason) {
    case R::kFound:
    case R::kNotArchive:
    case R::kNoMember:
    case R::kEmptyMember:
    case R::kSingleFile:
    case R::kSplitPart:
      return false;
    case R::kFileError:
    case R::kEncrypted:
    case R::kDamaged:
    case R::kNeedsTool:
    case R::kNoTool:
    case R::kToolFailed:
    case R::kTooMuch:
    case R::kStopped:
    case R::kTimedOut:
    case R::kTooManyMembers:
    case R::kTooLong:
    case R::kUnknownMethod:
      return true;
  }
  return true;
}
