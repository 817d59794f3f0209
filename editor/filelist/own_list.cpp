// The area's own list at a commit: the bytes loaded, how the list on disk
// differs from them, and the list built and written once.
#include "editor/filelist/own_list.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/filelist/continuation.h"
#include "editor/filelist/list_line.h"
#include "platform/dos/dos.h"
#include "platform/lists/lists.h"

namespace {

// Whether a and b hold the same bytes; pointer-equal ones are not compared.
bool SameBytes(std::string_view a, std::string_view b) {
  return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

// The text as an append of another program may have left it: cut at the
// first Ctrl-Z among its last 128 bytes.
std::string_view AsAppendedTo(std::string_view bytes) {
  const size_t from = bytes.size() > 128 ? bytes.size() - 128 : 0;
  const size_t z = bytes.find(dos::kCtrlZ, from);
  return z == std::string_view::npos ? bytes : bytes.substr(0, z);
}

// How the list on disk differs from the one loaded: lines added after the
// whole of it; added before its Ctrl-Z, which stays with what follows it
// (a move of this program into it); added after the text cut at its Ctrl-Z;
// or changed otherwise.
enum class Since { Appended, InsertedBeforeTail, AppendedAfterCut, Changed };

// What was added to the list since it was loaded, and where.
Since ChangeSinceLoad(std::string_view loaded, std::string_view now, std::string_view& added) {
  if (SameBytes(now.substr(0, loaded.size()), loaded)) {
    added = now.substr(loaded.size());
    return Since::Appended;
  }
  const size_t z = loaded.find(dos::kCtrlZ);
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

// The list is built whole and written at once. Each line goes with the line
// end it had (a line that had none, or a new one, with the file's own); the
// last line's end waits until the end of the text, which keeps it off when
// the list's last line had none. What lies together in memory (the lines of
// the list as loaded, one after another with their ends) goes as one run: a
// long run is written from where it lies, a short one copied into the
// list's own bytes with the lines made for it. A build that is one run of
// all the loaded bytes is the list as loaded.
class ListBuilder {
 public:
  ListBuilder(const ListForm& form, std::string_view loaded, BuiltList& out)
      : form_(form), loaded_(loaded), out_(out) {
    out_ = BuiltList{};
  }
  // A line of the entries (its bytes stay put while the build lasts).
  void PutLine(std::string_view bytes, const Text<2>& end) {
    Put(pendingEnd_);
    Put(bytes);
    pendingEnd_ = bytes.empty() ? EndAfter(run_.data() + run_.size(), end, false)
                                : EndAfter(bytes.data() + bytes.size(), end, true);
  }
  // A line made for this build: copied at once.
  void PutMadeLine(const std::string& bytes, const Text<2>& end) {
    Put(pendingEnd_);
    Flush();
    out_.Own += bytes;
    pendingEnd_ = end.Empty() ? form_.LineEnd.View() : end.View();
  }
  // Ends the last line as the list's last line was ended.
  void EndLines() {
    if (!form_.LastLineOpen) Put(pendingEnd_);
    pendingEnd_ = {};
  }
  // Bytes that stay put while the build lasts.
  void Put(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.data() == run_.data() + run_.size()) {
      run_ = {run_.data(), run_.size() + bytes.size()};
      return;
    }
    Flush();
    run_ = bytes;
  }
  // The list's tail: where the load kept it, after the lines.
  void PutTail() {
    const std::string_view tail = form_.Tail;
    Put(loaded_.ends_with(tail) ? loaded_.substr(loaded_.size() - tail.size()) : tail);
  }
  // Ends the build; whether it is the list as loaded (then nothing of it
  // is kept).
  bool End() {
    if (out_.Own.empty() && out_.Pieces.empty() && run_.data() == loaded_.data() &&
        run_.size() == loaded_.size())
      return true;
    Flush();
    EndOwn();
    return false;
  }

 private:
  // Shorter runs are copied: a piece of its own costs more than that.
  static constexpr size_t kLongRun = 4096;

  // The line's end where the load kept it, right after the line (which
  // ends at `after`), so that lines left in place go in one run with their
  // ends. A line of its own bytes in the block the load kept (`ownBytes`)
  // is followed there by its own end: the load keeps each line with its
  // end, an entry's line and end are set together, and a line made later
  // is kept outside that block. So that end is not read again from the
  // block, which would bring all its bytes through the cache for a pass
  // over the entries. An empty line has no place of its own: the bytes at
  // the run's end are compared.
  std::string_view EndAfter(const char* after, const Text<2>& end, bool ownBytes) const {
    if (end.Empty()) return form_.LineEnd.View();
    const std::less<const char*> before;
    const char* loadedEnd = loaded_.data() + loaded_.size();
    const auto n = static_cast<size_t>(end.Length());
    if (after == nullptr || before(after, loaded_.data()) || !before(after, loadedEnd) ||
        static_cast<size_t>(loadedEnd - after) < n)
      return end.View();
    if (!ownBytes)
      // One or two bytes: compared as they are, not through a call.
      for (size_t i = 0; i < n; ++i)
        if (after[i] != end.View()[i]) return end.View();
    return {after, n};
  }
  void Flush() {
    if (run_.empty()) return;
    if (run_.size() >= kLongRun) {
      EndOwn();
      out_.Pieces.push_back({run_.data(), 0, run_.size()});
    } else {
      out_.Own += run_;
    }
    run_ = {};
  }
  // The own bytes since the last piece become a piece.
  void EndOwn() {
    if (out_.Own.size() > ownFrom_) out_.Pieces.push_back({nullptr, ownFrom_, out_.Own.size() - ownFrom_});
    ownFrom_ = out_.Own.size();
  }

  const ListForm& form_;
  const std::string_view loaded_;
  BuiltList& out_;
  size_t ownFrom_ = 0;
  std::string_view run_;
  std::string_view pendingEnd_;
};

Text<255> OwnListPath(const AreaList& list) { return ListPathOf(list.ListDir); }

}  // namespace

void NoteListAtCommitStart(AreaList& list) {
  if (list.Loaded.Noted) return;
  list.Loaded.InStore = {};
  list.Loaded.Noted = dos::ReadAllBytes(OwnListPath(list), list.Loaded.Read);
}

void NoteLoadedList(AreaList& list) {
  // The entries hold every line as read, with its line end, and the list
  // what followed its text: together, the bytes LoadList read, which it
  // kept in one piece in the list's store.
  list.Loaded.Noted = true;
  if (list.Loaded.InStore.data() != nullptr) return;
  std::string& bytes = list.Loaded.Read;
  size_t size = list.Form.Tail.size();
  for (const FileEntry& e : list.Entries)
    if (e.FromLine) size += e.Line.size() + e.LineEnd.View().size();
  bytes.clear();
  bytes.reserve(size);
  for (const FileEntry& e : list.Entries) {
    if (!e.FromLine) continue;
    bytes += e.Line.View();
    bytes += e.LineEnd.View();
  }
  bytes += list.Form.Tail;
}

void ForgetLoadedList(AreaList& list) { list.Loaded = LoadedList{}; }

uint16_t WaitForOwnList(const AreaList& list, CommitWork& work) {
  if (!work.Prepared) return dos::kOk;
  const uint16_t status = lists::WaitForList(OwnListPath(list), work.Replace.ownEnd, work.Wait);
  return status == lists::kListBusy ? status : dos::kOk;
}

bool IsOwnList(const AreaList& list, std::string_view listPath) {
  return dos::SameFile(listPath, OwnListPath(list));
}

namespace {

// Tells of each entry in turn whether its line goes into the list: a file's
// continuation lines (the lines that start like one after a file line)
// stay or go with it.
class KeptLines {
 public:
  bool Kept(const FileEntry& e) {
    if (!inFile_ || !StartsLikeContinuation(e)) {
      inFile_ = IsFileLine(e);
      fileKept_ = e.Keep;
    }
    return fileKept_;
  }

 private:
  bool inFile_ = false;
  bool fileKept_ = false;
};

// What the commit looks at in entry i: a question when it is moved or not
// kept, a stamp, a move.
struct Noting {
  CommitPlan& plan;
  CommitWork& work;
  void Note(int32_t i, const FileEntry& e) const {
    if (!e.Keep || e.Move) work.Asking.push_back(i);
    if (e.Stamp) plan.Stamps.push_back(i);
    work.AnyMove = work.AnyMove || e.Move;
  }
};

// The list as the rewrite makes it into `out`, given how the one on disk
// differs from the one loaded; true when it is the list as loaded (and then
// `out` is empty).
// With `noting`, each entry is noted for the commit, and the build stops at
// the first move (a commit that moves builds against the list as it stands
// after the moves).
bool BuildList(const AreaList& list, const std::vector<std::string>& ownLines, Since since,
               std::string_view added, BuiltList& out, const Noting* noting = nullptr) {
  ListBuilder build(list.Form, list.Loaded.Bytes(), out);
  KeptLines kept;
  int32_t i = 0;
  for (const FileEntry& e : list.Entries) {
    if (noting != nullptr) {
      noting->Note(++i, e);
      if (noting->work.AnyMove) continue;
    }
    if (!kept.Kept(e)) continue;
    if (EntryUnchanged(e)) {
      build.PutLine(e.Line, e.LineEnd);
    } else {
      build.PutMadeLine(EntryLine(e), e.LineEnd);
    }
  }
  // The other version goes to a backup copy; the lines moves put in go on
  // here.
  if (since == Since::Changed)
    for (const std::string& line : ownLines) build.PutMadeLine(line, {});
  build.EndLines();
  // What was added keeps its place to the Ctrl-Z and what follows it:
  // before them, after them, or without them when an append cut them off.
  if (since == Since::InsertedBeforeTail) build.Put(added);
  if (since != Since::AppendedAfterCut) build.PutTail();
  if (since != Since::InsertedBeforeTail) build.Put(added);
  return build.End();
}

// Whether a build gives `bytes`.
bool Gives(const BuiltList& built, bool asLoaded, std::string_view loaded, std::string_view bytes) {
  return asLoaded ? SameBytes(loaded, bytes) : lists::PiecesAre(built.Views(), bytes);
}

// The list on disk, read into `now` (false when there is none to read), and
// whether the list the rewrite makes against it is that list.
bool BuildGivesDisk(const AreaList& list) {
  std::string now;
  std::string_view added;
  if (!dos::ReadAllBytes(OwnListPath(list), now)) return false;
  const Since since = ChangeSinceLoad(list.Loaded.Bytes(), now, added);
  BuiltList built;
  const bool asLoaded = BuildList(list, {}, since, added, built);
  return Gives(built, asLoaded, list.Loaded.Bytes(), now);
}

}  // namespace

uint16_t PrepareListWrite(AreaList& list, CommitPlan& plan, CommitWork& work) {
  // Built against the list as loaded, which the rewrite takes while the list
  // on disk is still that one, in the pass that notes the entries.
  const std::string_view loaded = list.Loaded.Bytes();
  const Noting noting{plan, work};
  const bool asLoaded = BuildList(list, {}, Since::Appended, {}, work.Built, &noting);
  // A move may put its entry back (it failed) or take it away; without
  // moves, a list the commit would leave as it is is not touched at all.
  if (work.AnyMove) {
    work.Built = BuiltList{};
  } else {
    // The same bytes leave the list as it is, unless another program has
    // changed it since.
    if (!Gives(work.Built, asLoaded, loaded, loaded)) {
      work.BuiltValid = true;
    } else {
      if (dos::FileHolds(OwnListPath(list), loaded)) return dos::kOk;
      if (BuildGivesDisk(list)) return dos::kOk;
    }
  }
  // Whether the list can be replaced is learned by doing it: the temporary
  // is made in its directory and the list opened for writing, room
  // reserved.
  const auto reserve = static_cast<int64_t>(list.Loaded.Bytes().size()) + 4096;
  const uint16_t status = lists::PrepareListReplace(work.Replace, OwnListPath(list), reserve);
  work.Prepared = status == dos::kOk;
  // A last line without its line end in the list as loaded is its own; one
  // past it another program's, still being written.
  work.Replace.ownEnd = list.Loaded.Bytes().size();
  return status;
}

uint16_t WriteList(AreaList& list, CommitWork& work, std::string& backupCopy) {
  if (!work.Prepared) {
    ForgetLoadedList(list);
    return dos::kOk;
  }
  // Built against the list as it stands under the replace's lock, again
  // when another program changes it before the rename.
  // The list built when the replace was prepared serves once, while the
  // list on disk is still the one loaded (the entries have not changed
  // since: it was built only for a commit without moves).
  const lists::ListBuilder build = [&list, &work](std::string_view now) {
    const bool valid = work.BuiltValid && SameBytes(now, list.Loaded.Bytes());
    work.BuiltValid = false;
    if (valid) return lists::ListBuild{{}, false, work.Built.Views()};
    std::string_view added;
    // A list gone since the load is written anew.
    const Since since = now.empty() ? Since::Appended : ChangeSinceLoad(list.Loaded.Bytes(), now, added);
    if (BuildList(list, work.OwnLines, since, added, work.Built))
      return lists::ListBuild{{}, since == Since::Changed, {list.Loaded.Bytes()}};
    return lists::ListBuild{{}, since == Since::Changed, work.Built.Views()};
  };
  lists::ListWriteReport report;
  // The list on disk, when it is still the one loaded, is compared with it
  // and not copied.
  work.Replace.known = list.Loaded.Bytes();
  const uint16_t status = lists::ReplaceList(work.Replace, build, report, work.Wait);
  work.Prepared = false;
  work.Built = BuiltList{};
  work.BuiltValid = false;
  backupCopy = report.keptName;
  ForgetLoadedList(list);
  return status;
}
