#include "editor/filelist/own_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/filelist/commit.h"
#include "editor/filelist/continuation.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/list_line.h"
#include "platform/dos/dos.h"
#include "platform/dos/program_exit.h"

namespace {

constexpr char kCtrlZ = 26;

std::string LoadedBytes;
bool LoadedNoted = false;
std::vector<std::string> OwnLines;

dos::File ListOut;

Text<255> OwnListPath() { return JoinPath(CurrentListDir, "files.bbs"); }

// The text as an append of another program may have left it: cut at the
// first Ctrl-Z among its last 128 bytes.
std::string_view AsAppendedTo(std::string_view bytes) {
  const size_t from = bytes.size() > 128 ? bytes.size() - 128 : 0;
  const size_t z = bytes.find(kCtrlZ, from);
  return z == std::string_view::npos ? bytes : bytes.substr(0, z);
}

// How the list on disk differs from the one loaded: lines added after the
// whole of it; added before its Ctrl-Z, which stays with what follows it
// (a move of this program into it); added after the text cut at its Ctrl-Z;
// or changed otherwise.
enum class Since { Appended, InsertedBeforeTail, AppendedAfterCut, Changed };

// What was added to the list since it was loaded, and where.
Since ChangeSinceLoad(std::string_view now, std::string_view& added) {
  const std::string_view loaded = LoadedBytes;
  if (now.substr(0, loaded.size()) == loaded) {
    added = now.substr(loaded.size());
    return Since::Appended;
  }
  const size_t z = loaded.find(kCtrlZ);
  if (z != std::string_view::npos) {
    const std::string_view text = loaded.substr(0, z);
    const std::string_view tail = loaded.substr(z);
    if (now.size() >= loaded.size() && now.substr(0, z) == text && now.ends_with(tail)) {
      added = now.substr(z, now.size() - loaded.size());
      return Since::InsertedBeforeTail;
    }
  }
  const std::string_view cut = AsAppendedTo(loaded);
  if (cut.size() < loaded.size() && now.substr(0, cut.size()) == cut) {
    added = now.substr(cut.size());
    return Since::AppendedAfterCut;
  }
  return Since::Changed;
}

// "C H A N G E D   L I S T   K E P T   A S   F I L E S . B B S ~ 1",
// centred on the 80 columns of line 2.
Text<80> KeptBesideText(std::string_view name) {
  std::string words = "CHANGED LIST KEPT AS ";
  words += name;
  std::string spaced;
  for (const char c : words) spaced += c == ' ' ? std::string("  ") : std::string(1, c) + " ";
  spaced.pop_back();
  const size_t width = std::min<size_t>(spaced.size(), 80);
  std::string line((80 - width) / 2, ' ');
  line += spaced.substr(0, width);
  line.resize(80, ' ');
  return Text<80>(line);
}

// The list is built whole and written at once. Each line goes with the line
// end it had (a line that had none, or a new one, with the file's own); the
// last line's end waits until the end of the text, which keeps it off when
// the list's last line had none.
std::string ListBytes;
std::string PendingEnd;

void PutLine(std::string_view bytes, std::string_view end) {
  ListBytes += PendingEnd;
  ListBytes += bytes;
  PendingEnd = end.empty() ? FileList.Form.LineEnd.View() : end;
}

}  // namespace

void NoteListAtCommitStart() {
  if (LoadedNoted) return;
  LoadedNoted = dos::ReadAllBytes(OwnListPath(), LoadedBytes);
  OwnLines.clear();
}

void NoteLoadedList() {
  // The entries hold every line as read, with its line end, and the list
  // what followed its text: together, the bytes LoadList read.
  LoadedBytes.clear();
  for (int32_t i = 1; i <= EntryCount(); ++i) {
    const FileEntry& e = EntryAt(i);
    if (!e.FromLine) continue;
    LoadedBytes += e.Line;
    LoadedBytes += e.LineEnd.View();
  }
  LoadedBytes += FileList.Form.Tail;
  LoadedNoted = true;
  OwnLines.clear();
}

void ForgetLoadedList() {
  LoadedBytes.clear();
  LoadedNoted = false;
  OwnLines.clear();
}

bool IsOwnList(std::string_view listPath) { return dos::SameFile(listPath, OwnListPath()); }

void NoteOwnListLine(std::string_view line) { OwnLines.emplace_back(line); }

namespace {

// The list as the rewrite makes it, given how the one on disk differs from
// the one loaded: into ListBytes.
void BuildList(Since since, std::string_view added) {
  ListBytes.clear();
  PendingEnd.clear();
  // A file's continuation lines stay or go with it.
  for (int32_t i = 1, last = 0; i <= EntryCount(); i = last + 1) {
    last = LastLineWith(i);
    if (!EntryAt(i).Keep) continue;
    for (int32_t j = i; j <= last; ++j) PutLine(EntryLine(EntryAt(j)), EntryAt(j).LineEnd);
  }
  // The other version is kept beside; the lines moves put in go on here.
  if (since == Since::Changed)
    for (const std::string& line : OwnLines) PutLine(line, "");
  if (!FileList.Form.LastLineOpen) ListBytes += PendingEnd;
  // What was added keeps its place to the Ctrl-Z and what follows it:
  // before them, after them, or without them when an append cut them off.
  if (since == Since::InsertedBeforeTail) ListBytes += added;
  if (since != Since::AppendedAfterCut) ListBytes += FileList.Form.Tail;
  if (since != Since::InsertedBeforeTail) ListBytes += added;
}

// Builds the list against the one on disk, held in `now`; false when there
// is none to read.
bool BuildAgainstDisk(std::string& now, Since& since) {
  std::string_view added;
  const bool read = dos::ReadAllBytes(OwnListPath(), now);
  since = read ? ChangeSinceLoad(now, added) : Since::Appended;
  BuildList(since, added);
  return read;
}

}  // namespace

bool CanWriteList() {
  // A move may put its entry back (it failed) or take it away.
  for (int32_t i = 1; i <= EntryCount(); ++i)
    if (EntryAt(i).Move) return dos::ReplaceStatus(OwnListPath()) == dos::kOk;
  std::string now;
  Since since;
  const bool same = BuildAgainstDisk(now, since) && ListBytes == now;
  return same || dos::ReplaceStatus(OwnListPath()) == dos::kOk;
}

void WriteList() {
  const Text<255> listPath = OwnListPath();
  std::string now;
  Since since;
  // A list that would come out as it is stays as it is (a read-only one too).
  if (!(BuildAgainstDisk(now, since) && ListBytes == now)) {
    std::string keptName;
    if (since == Since::Changed && dos::WriteBeside(listPath, now, keptName) == dos::kOk)
      ChooserNotice = KeptBesideText(keptName);
    CheckIo(dos::TextCreate(ListOut, listPath));
    CheckIo(dos::TextWrite(ListOut, ListBytes));
    CheckIo(dos::Close(ListOut));
  }
  ForgetLoadedList();
}
