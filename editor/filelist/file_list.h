#pragma once
// The open area: its entries (growing with the list, up to kMaxEntries), the
// form of its list file, its two directories and the list as it was loaded.
// Entries are numbered from 1 behind the list's own accessors.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_time.h"
#include "common/text.h"
#include "editor/filelist/entry_name.h"
#include "editor/filelist/entry_text.h"
#include "editor/filelist/line_store.h"

constexpr int32_t kMaxEntries = 65535;

struct FileEntry {
  // The fields every pass over the entries reads (a save, the commit's
  // questions) come first, together, so that such a pass reads as little
  // of each entry as it can. A list holds up to 65,535 entries, so the
  // fields are kept small: names of up to 15 bytes inline, the flags in
  // one byte.
  // The line of FILES.BBS the entry was loaded from, whole and without its
  // line end (in its list's Lines), and that line end (empty for a last
  // line without one). An entry made in zub (a file found on disk, a new
  // comment line) has FromLine false and neither.
  LineText Line;
  Text<2> LineEnd;
  bool FromLine : 1 = false;
  bool Keep : 1 = false;     // stays in the list at the next commit
  bool Move : 1 = false;     // the commit moves the file to another area
  bool Stamp : 1 = false;    // the commit gives the file the start stamp
  bool Missing : 1 = false;  // no such file when the list was loaded
  bool Tag : 1 = false;      // tagged for the next block move
  // The file is there but has no write permission (a CD-ROM area): it is
  // never deleted, moved, stamped or renamed.
  bool ReadOnly : 1 = false;
  EntryName Name;  // as the list writes it (a file found on disk: as on disk); "-" first: a comment line
  EntryText<47> Description;
  // The file's name as it stands on disk, letter case and all, when the
  // load found it; empty otherwise.
  CompactName DiskName;
  DateTime Date;  // the file's date, or the start stamp when not found

  bool operator==(const FileEntry&) const = default;
};

// How the list file was laid out, so that a save keeps it so.
struct ListForm {
  Text<2> LineEnd{"\r\n"};    // for new lines: the end of the file's first line
  bool LastLineOpen = false;  // the file's last line had no line end
  std::string Tail;           // a Ctrl-Z that ended the text, and what followed it
};

// The list file's bytes as the visit took them, so that a commit can tell
// the lines another program appended meanwhile from other changes.
struct LoadedList {
  bool Noted = false;
  // The bytes: as the load kept them in the list's Lines, in one piece
  // (InStore), or read anew (Read).
  std::string_view InStore;
  std::string Read;
  std::string_view Bytes() const { return InStore.data() != nullptr ? InStore : std::string_view(Read); }
  // zub's own temporaries the load found in the file and list directories
  // (a killed run's, as a rule none): the commit clears those still stale
  // without reading the directories again.
  std::vector<std::string> FileDirTemporaries;
  std::vector<std::string> ListDirTemporaries;
};

struct AreaList {
  std::vector<FileEntry> Entries;  // entry i is Entries[i - 1]
  ListForm Form;
  // Both end with "\", so a name is written right after.
  Text<80> FileDir;
  Text<80> ListDir;
  LoadedList Loaded;
  // The bytes of the entries' lines. Shared with copies of the list, so
  // that the entries of each read their lines.
  std::shared_ptr<LineStore> Lines = std::make_shared<LineStore>();
  // The list file holds more lines than kMaxEntries: only the first were
  // read, and a save would lose the rest.
  bool TooLong = false;
  // The regular files of the file directory the load passed over, in byte
  // order: no file names under the name rule (long names under the DOS
  // rule), names a list line cannot hold, paths too long to open.
  std::vector<std::string> Ignored;

  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
  FileEntry& At(int32_t i);  // 1 <= i <= Count()
  const FileEntry& At(int32_t i) const;
  void Append(FileEntry e);
  // e becomes entry i; the entries from i on move one place down.
  void Insert(int32_t i, FileEntry e);
  bool HasRoom(int32_t more = 1) const { return Count() + more <= kMaxEntries; }
  // `bytes` kept in Lines, with their layout, for an entry's Line.
  LineText KeepLine(std::string_view bytes);
};

inline bool IsCommentLine(const FileEntry& e) { return e.Name.At(1) == '-'; }
// The name under which the entry's file is reached and moved: as it stands
// on disk when the load found it, else as the list writes it.
std::string_view OnDiskName(const FileEntry& e);
// FILES.BBS in any letter case: an area's list, never a file of its area.
bool IsListFileName(std::string_view name);
// The board's own files beside a list, in any letter case: the backup
// copies "files.bbs~N" always, and FILES.BAK under the long-name rule (a
// DOS name, listed as any other under the DOS rule).
bool IsBoardsOwnFile(std::string_view name);
// An entry name that may become part of a path: not empty, no "\", "/" or
// ":", and neither "." nor "..".
bool NameIsSafe(std::string_view name);

// The entries zub makes itself: a file found on disk that the list does not
// name (not kept, its own date, its name as on disk); a comment line "-"
// (kept, missing, dated `date`).
FileEntry UnlistedFileEntry(std::string_view name, const DateTime& date);
FileEntry CommentEntry(const DateTime& date);
// Whether the entry's description is still the one an unlisted file is
// given ("*** No Description! ***").
bool HasPlaceholder(const FileEntry& e);

// The list file of a directory: "files.bbs" right after it.
Text<255> ListPathOf(std::string_view listDir);
