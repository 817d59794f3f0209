// The matches of a text in every area's list and directory. Each list is
// read whole and looked through as bytes for a run of the text that every
// line holding the text holds; only those lines (and the file lines above
// them) are read into entries, and FindEntry decides on them as on a loaded
// list. The file directory's names are read, no file looked at, for the
// files of those entries and for names the list may not hold. An area the
// quick way cannot answer (a list with a byte 0 in it, a name on disk that
// holds the text and that the list may not name) is loaded as the list
// screen loads it.
#include "editor/filelist/board_find.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/find_entry.h"
#include "editor/filelist/list_line.h"
#include "editor/filelist/load_list.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_hash.h"
#include "platform/lists/lists.h"

namespace {

constexpr size_t kNameColumns = 12;

// The longest run of the text looked for that a line holding the text holds
// as a run of its own bytes, letter case aside byte by byte: no blank or
// control character (a tab shows as blanks, the name columns drop blanks),
// and in a text looked for character by character (UTF-8 beyond ASCII)
// only ASCII other than i and k, as İ and the Kelvin sign fold to those.
// Empty when the text has no such run: every line is then looked at.
class Piece {
 public:
  Piece(std::string_view part, const charset::CodePage& page) {
    for (int b = 0; b < 256; ++b) fold_[static_cast<size_t>(b)] = page.FoldedByte(static_cast<uint8_t>(b));
    part = part.substr(0, 256);  // as much as FindEntry looks for
    const bool byCharacter = page.MultiByte() && std::any_of(part.begin(), part.end(), [](char c) {
                               return static_cast<uint8_t>(c) >= 0x80;
                             });
    const auto inRun = [byCharacter, this](char c) {
      const auto b = static_cast<uint8_t>(c);
      if (b <= 0x20) return false;
      if (!byCharacter) return true;
      return b < 0x7F && fold_[b] != 'i' && fold_[b] != 'k';
    };
    std::string_view best;
    for (size_t i = 0; i < part.size();) {
      size_t j = i;
      while (j < part.size() && inRun(part[j])) ++j;
      if (j - i > best.size()) best = part.substr(i, j - i);
      i = j + 1;
    }
    for (const char c : best) folded_.push_back(static_cast<char>(fold_[static_cast<uint8_t>(c)]));
    if (!folded_.empty())
      for (int b = 0; b < 256; ++b)
        if (fold_[static_cast<size_t>(b)] == static_cast<uint8_t>(folded_[0]))
          firsts_.push_back(static_cast<char>(b));
  }

  bool Empty() const { return folded_.empty(); }
  size_t Size() const { return folded_.size(); }
  // The bytes that fold to the run's first one.
  const std::string& Firsts() const { return firsts_; }

  bool At(std::string_view text, size_t p) const {
    if (p + folded_.size() > text.size()) return false;
    for (size_t k = 0; k < folded_.size(); ++k)
      if (fold_[static_cast<uint8_t>(text[p + k])] != static_cast<uint8_t>(folded_[k])) return false;
    return true;
  }
  bool In(std::string_view text) const {
    for (size_t p = 0; p + folded_.size() <= text.size(); ++p)
      if (At(text, p)) return true;
    return false;
  }

 private:
  std::array<uint8_t, 256> fold_{};
  std::string folded_;
  std::string firsts_;
};

// The places of the piece in a text, in order: each byte the run may start
// with is searched for by memchr, its next place kept.
class PieceScan {
 public:
  PieceScan(const Piece& piece, std::string_view text) : piece_(piece), text_(text) {
    next_.assign(piece.Firsts().size(), 0);
  }

  // The first place at or after `from`; npos when there is none.
  size_t Next(size_t from) {
    for (;;) {
      size_t best = std::string_view::npos;
      for (size_t k = 0; k < next_.size(); ++k) {
        if (next_[k] != std::string_view::npos && next_[k] < from) next_[k] = Find(piece_.Firsts()[k], from);
        best = std::min(best, next_[k]);
      }
      if (best == std::string_view::npos || piece_.At(text_, best)) return best;
      from = best + 1;
    }
  }

 private:
  size_t Find(char c, size_t from) const {
    if (from >= text_.size()) return std::string_view::npos;
    const void* at = std::memchr(text_.data() + from, c, text_.size() - from);
    return at == nullptr ? std::string_view::npos
                         : static_cast<size_t>(static_cast<const char*>(at) - text_.data());
  }

  const Piece& piece_;
  std::string_view text_;
  std::vector<size_t> next_;
};

bool StartsBlank(std::string_view line) { return line.empty() || line[0] == ' ' || line[0] == '\t'; }

// Whether the name columns, read as a name (their blanks dropped), hold
// the piece where a blank stood between its bytes: a run the line itself
// does not hold.
bool ColumnsHold(std::string_view line, const Piece& piece) {
  const size_t n = std::min(line.size(), kNameColumns);
  char kept[kNameColumns];
  size_t len = 0;
  bool dropped = false, joined = false;
  for (size_t i = 0; i < n; ++i) {
    if (line[i] == ' ') {
      dropped = len > 0;
    } else {
      joined = joined || dropped;
      kept[len++] = line[i];
    }
  }
  return joined && len >= piece.Size() && piece.In(std::string_view(kept, len));
}

// The lines of a list text (ending at CR, CR LF or LF; a Ctrl-Z ends the
// text), up to the most entries a list holds: the lines that hold the piece,
// each with the file line above it when it starts like a continuation line,
// go into `lines` as entries, their line numbers into `numbers`.
void TakeLinesHolding(std::string_view text, const Piece& piece, const DateTime& stamp, AreaList& lines,
                      std::vector<int32_t>& numbers) {
  if (const void* z = std::memchr(text.data(), 0x1A, text.size()))
    text = text.substr(0, static_cast<size_t>(static_cast<const char*>(z) - text.data()));
  PieceScan scan(piece, text);
  size_t hit = scan.Next(0);
  std::string_view above;  // the last line that does not start blank
  int32_t aboveNumber = 0, aboveTaken = 0;
  int32_t number = 0;
  for (size_t at = 0; at < text.size() && number < kMaxEntries;) {
    size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line = text.substr(at, end - at);
    ++number;
    const bool blank = StartsBlank(line);
    if (hit < end || ColumnsHold(line, piece)) {
      if (blank && aboveNumber != 0 && aboveTaken != aboveNumber) {
        lines.Entries.push_back(EntryOfLine(lines, above, stamp));
        numbers.push_back(aboveNumber);
        aboveTaken = aboveNumber;
      }
      lines.Entries.push_back(EntryOfLine(lines, line, stamp));
      numbers.push_back(number);
      if (!blank) aboveTaken = number;
    }
    if (!blank) {
      above = line;
      aboveNumber = number;
    }
    at = end +
         (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    if (hit < at) hit = scan.Next(at);
  }
}

// The names of entries, found by name in any letter case (a-z as A-Z), as
// a load merges a file into its entries: each with the first in byte order
// of the directory's names equal to it.
class NamesOnDisk {
 public:
  void Add(std::string_view name) {
    names_.emplace_back(name);
    onDisk_.emplace_back();
    kinds_.push_back(dos::NameKind::Other);
  }
  // After the names are added.
  void MakeTable() {
    size_t slots = 16;
    while (slots < 2 * names_.size()) slots *= 2;
    slots_.assign(slots, -1);
    for (size_t i = 0; i < names_.size(); ++i) {
      int32_t& slot = slots_[SlotOf(names_[i])];
      if (slot < 0) slot = static_cast<int32_t>(i);
    }
  }
  // False when no entry has this name.
  bool Found(std::string_view diskName, dos::NameKind kind) {
    const int32_t slot = slots_[SlotOf(diskName)];
    if (slot < 0) return false;
    const auto i = static_cast<size_t>(slot);
    if (onDisk_[i].empty() || diskName < onDisk_[i]) {
      onDisk_[i] = diskName;
      kinds_[i] = kind;
    }
    return true;
  }
  // Whether the entry's name is a plain file of the directory `dir`, under
  // the name on disk a load gives it.
  bool IsPlainFile(std::string_view name, std::string_view dir) const {
    const int32_t slot = slots_[SlotOf(name)];
    if (slot < 0) return false;
    const auto i = static_cast<size_t>(slot);
    if (onDisk_[i].empty()) return false;
    return kinds_[i] == dos::NameKind::RegularFile ||
           (kinds_[i] == dos::NameKind::Unknown && dos::IsRegularFileIn(dir, onDisk_[i]));
  }

 private:
  // The slot holding this name, else the empty one where it goes (linear
  // probing; the table is at most half full).
  size_t SlotOf(std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    size_t at = static_cast<size_t>(dos::NameHash(name)) & mask;
    while (slots_[at] >= 0 && !SameIgnoringCase(names_[static_cast<size_t>(slots_[at])], name))
      at = (at + 1) & mask;
    return at;
  }

  std::vector<std::string> names_;
  std::vector<std::string> onDisk_;
  std::vector<dos::NameKind> kinds_;  // of the names on disk
  std::vector<int32_t> slots_;        // an index into names_; -1: empty
};

// The files of the list's entries (loaded or few) that hold the text: their
// entry numbers, each file once, in list order.
std::vector<int32_t> FilesHolding(const AreaList& list, std::string_view part,
                                  const charset::CodePage& page) {
  std::vector<int32_t> files;
  int32_t lastFile = 0;
  for (int32_t at = FindEntry(list, 0, part, page); at > 0;) {
    const int32_t file = FileOfEntry(list, at);
    const FileEntry& e = list.At(file);
    if (file != lastFile && IsFileLine(e)) files.push_back(file);
    lastFile = file;
    // FindEntry goes round past the end: the walk ends there.
    const int32_t next = FindEntry(list, at, part, page);
    if (next <= at) break;
    at = next;
  }
  return files;
}

struct AreaFind {
  const AreaSlot& Slot;
  int Number;
  std::string_view Part;
  const DateTime& Stamp;
  const charset::CodePage& Page;
  std::vector<std::string> Ignore;
};

// An area as the list screen loads it, its directory's names alone.
void FindInLoadedArea(const AreaFind& a, std::vector<BoardMatch>& matches) {
  // One area's load is one operation: each directory it needs is read once.
  const dos::DirectoryIndex index;
  AreaList list;
  list.FileDir = a.Slot.FileDir;
  list.ListDir = a.Slot.ListDir;
  dos::File listFile;
  bool absent = false;
  if (lists::TextOpenList(listFile, ListPathOf(list.ListDir), absent) != dos::kOk) return;
  LoadTakes takes;
  takes.Stats = false;
  if (LoadList(list, listFile, a.Stamp, a.Ignore, takes) == LoadStatus::ReadFailed) return;
  for (const int32_t file : FilesHolding(list, a.Part, a.Page)) {
    const FileEntry& e = list.At(file);
    // Only the files of the matches are looked at. A name on disk that is
    // no plain file is no file of the area.
    const bool missing = e.Missing || !dos::IsRegularFileIn(list.FileDir, OnDiskName(e));
    if (e.FromLine || !missing)
      matches.push_back({a.Number, file, NameText(e.Name.View()), Text<47>(e.Description.View()),
                         e.FromLine && missing, !e.FromLine});
  }
}

// The area from the lines that hold the piece; false (nothing added) when
// the area must be loaded whole to tell.
bool FindInLines(const AreaFind& a, const Piece& piece, const TextFinder& finder,
                 std::vector<BoardMatch>& matches) {
  dos::File listFile;
  bool absent = false;
  std::string text;
  if (lists::TextOpenList(listFile, ListPathOf(a.Slot.ListDir), absent) != dos::kOk) return true;
  const uint16_t read = dos::TextReadWhole(listFile, text);
  if (dos::Close(listFile) != dos::kOk || read != dos::kOk) return true;
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) return false;  // names drop it

  AreaList lines;
  std::vector<int32_t> numbers;
  TakeLinesHolding(text, piece, a.Stamp, lines, numbers);
  // The names of the entries a file on disk merges into: all but
  // continuation lines.
  NamesOnDisk names;
  for (int32_t i = 1; i <= lines.Count(); ++i)
    if (!IsContinuationLine(lines, i)) names.Add(lines.At(i).Name.View());
  names.MakeTable();
  bool unlisted = false;
  const auto take = [&](std::string_view name, dos::NameKind kind) {
    if (!names.Found(name, kind) && !unlisted && finder.HeldBy(name) && !IsListFileName(name) &&
        !IsBoardsOwnFile(name) && !IsIgnoredName(a.Ignore, name))
      unlisted = true;
  };
  // A directory that cannot be read has every listed file missing.
  dos::ForEachFileName(a.Slot.FileDir, take);
  if (unlisted) return false;
  for (const int32_t file : FilesHolding(lines, a.Part, a.Page)) {
    const FileEntry& e = lines.At(file);
    const bool missing = !names.IsPlainFile(e.Name.View(), a.Slot.FileDir);
    matches.push_back({a.Number, numbers[static_cast<size_t>(file - 1)], NameText(e.Name.View()),
                       Text<47>(e.Description.View()), missing, false});
  }
  return true;
}

}  // namespace

std::vector<BoardMatch> FindInBoard(const AreaTableRecord& table, std::string_view part,
                                    const DateTime& stamp, const charset::CodePage& page,
                                    const IgnorePatterns& ignore) {
  std::vector<BoardMatch> matches;
  if (part.empty()) return matches;
  const Piece piece(part, page);
  const TextFinder finder(part, page);
  for (int s = 1; s <= table.Count; ++s) {
    const AreaFind area{table.Slot[static_cast<size_t>(s)], s, part, stamp, page, PatternsOfArea(ignore, s)};
    if (piece.Empty() || !FindInLines(area, piece, finder, matches)) FindInLoadedArea(area, matches);
  }
  return matches;
}

int NextMatch(const std::vector<BoardMatch>& matches, int slot, int32_t entry) {
  if (matches.empty()) return -1;
  for (size_t k = 0; k < matches.size(); ++k) {
    const BoardMatch& m = matches[k];
    if (m.Slot > slot || (m.Slot == slot && m.Entry > entry)) return static_cast<int>(k);
  }
  return 0;
}
