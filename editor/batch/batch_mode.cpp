// The batch mode's run: the board's settings and catalogue, the chosen areas, then --check's
// report, --add's appending of found files, or the --dupes and --list output.
#include "editor/batch/batch_mode.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "editor/batch/area_selection.h"
#include "editor/batch/batch_area.h"
#include "editor/batch/batch_command_line.h"
#include "editor/batch/batch_text.h"
#include "editor/batch/board_list.h"
#include "editor/batch/dupes.h"
#include "editor/batch/new_list.h"
#include "editor/batch/unread_reason.h"
#include "editor/filelist/area_catalogue_file.h"
#include "editor/filelist/board.h"
#include "editor/filelist/found_file_lines.h"
#include "editor/filelist/join_path.h"
#include "editor/filelist/list_append.h"
#include "editor/filelist/list_differences.h"
#include "editor/filelist/list_lock.h"
#include "editor/filelist/load_list.h"
#include "editor/filelist/zub_conf.h"
#include "platform/charset/utf8_name.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/dos.h"
#include "platform/exit/program_exit.h"
#include "platform/lists/lists.h"

namespace {

constexpr int kDone = 0;
constexpr int kNotAllInStep = 1;  // a list differs (--check), an area skipped (--add)
constexpr int kFailed = 2;

// The names added to one list in this run: an area sharing the list takes
// them as listed, also in a dry run, which writes none of them.
struct AddedToList {
  Text<255> ListPath;
  dos::FileIdentity Identity;  // none when the list was not there
  std::vector<std::string> Names;
};

struct BatchRun {
  const Board& board;
  const BatchRequest& request;
  std::FILE* out;
  std::FILE* err;
  const archives::ArchiveReadOptions& read;
  int code = kDone;
  std::vector<AddedToList> added;
};

void Note(BatchRun& run, int code) { run.code = std::max(run.code, code); }

// "zub: AREA: what" on the error output.
void Say(BatchRun& run, const AreaSlot& area, const std::string& what) {
  SayAboutArea(run.err, run.board, area, what);
  std::fflush(run.err);
}

void Fail(BatchRun& run, const AreaSlot& area, const std::string& what) {
  Say(run, area, what);
  Note(run, kFailed);
}

// "AREA<TAB>busy<TAB>LIST<TAB>reason" on the error output: the list that
// another program held open for writing until the wait gave up.
void SayBusy(BatchRun& run, const AreaSlot& area, const Text<255>& listPath, const lists::ListBusy& b) {
  std::string reason;
  if (!b.program.empty()) {
    reason = "open for writing by " + b.program + " (pid " + std::to_string(b.pid) + ")";
  } else if (b.writerOpen) {
    reason = "open for writing by another program";
  } else {
    reason = "its last line is unfinished";
  }
  reason += ", waited " + std::to_string(b.waitedMs / 1000) + " s";
  std::fprintf(run.err, "%s\tbusy\t%s\t%s\n", Utf8OfBoardText(area.Name, run.board.TextPage).c_str(),
               Utf8OfPcText(listPath).c_str(), reason.c_str());
  std::fflush(run.err);
}

// One line of the output: the area, then the fields, tab-separated.
void Print(std::FILE* to, const charset::CodePage& page, const AreaSlot& area,
           std::initializer_list<std::string_view> fields) {
  std::string line = Utf8OfBoardText(area.Name, page);
  // The name (the second field) in UTF-8, as it stands on disk, goes out as
  // it is.
  size_t at = 0;
  for (const std::string_view f : fields)
    line.append("\t").append(at++ == 1 && charset::IsUtf8Name(f) ? std::string(f) : Utf8OfBoardText(f, page));
  line.push_back('\n');
  std::fputs(line.c_str(), to);
}
void Print(BatchRun& run, const AreaSlot& area, std::initializer_list<std::string_view> fields) {
  Print(run.out, run.board.TextPage, area, fields);
}

// The area's list as LoadList makes it; false after saying why it could
// not be had.
bool LoadArea(BatchRun& run, int slot, AreaList& list) {
  const AreaSlot& area = run.board.AreaTable.Slot[static_cast<size_t>(slot)];
  std::string problem;
  if (LoadAreaList(run.board, slot, list, problem)) return true;
  Fail(run, area, problem);
  return false;
}

void CheckArea(BatchRun& run, int slot) {
  const AreaSlot& area = run.board.AreaTable.Slot[static_cast<size_t>(slot)];
  // One area's run is one operation: each directory it needs is read once.
  const dos::DirectoryIndex index;
  AreaList list;
  if (!LoadArea(run, slot, list)) return;
  const ListDifferences d = DifferencesOf(list);
  for (const int32_t i : d.Missing) Print(run, area, {"missing", list.At(i).Name});
  for (const int32_t i : d.Unlisted) Print(run, area, {"unlisted", list.At(i).Name});
  // Files passed over are told, and leave the exit status as it is.
  for (const std::string& name : list.Ignored) Print(run, area, {"ignored", name});
  if (!d.Missing.empty() || !d.Unlisted.empty()) Note(run, kNotAllInStep);
}

// The names added to the list at listPath in this run: found by its path,
// or by its identity for a list reached by another path. The earlier
// areas' list paths are not looked up again, which would read each of
// their directories once for every later area.
AddedToList& AddedTo(BatchRun& run, const Text<255>& listPath) {
  const dos::FileIdentity id = dos::IdentityOf(listPath);
  for (AddedToList& a : run.added)
    if (a.ListPath == listPath || (id.ino != 0 && a.Identity == id)) return a;
  return run.added.emplace_back(AddedToList{listPath, id, {}});
}

void AddToArea(BatchRun& run, int slot) {
  const AreaSlot& area = run.board.AreaTable.Slot[static_cast<size_t>(slot)];
  const dos::DirectoryIndex index;
  ListLock lock;
  if (LockList(lock, area.ListDir) == dos::kLockViolation) {
    Say(run, area, "open in zub, skipped");
    Note(run, kNotAllInStep);
    return;
  }
  AreaList list;
  if (!LoadArea(run, slot, list)) return;
  Text<255> listPath = ListPathOf(list.ListDir);
  // An area without a list gets one named as the board names its lists.
  int newListMode = -1;
  std::string diskName;
  uint32_t mode = 0;
  if (lists::ListLooks(listPath, diskName, mode) == dos::kFileNotFound) {
    const NewListForm form = NewListFormOf(run.board, list);
    listPath = JoinPath(list.ListDir, form.Name);
    newListMode = form.Mode;
  }
  AddedToList& added = AddedTo(run, listPath);
  // The list as loaded must load again: its lines and those added stay
  // within what a list may hold.
  int32_t room =
      kMaxEntries - static_cast<int32_t>(std::count_if(list.Entries.begin(), list.Entries.end(),
                                                       [](const FileEntry& e) { return e.FromLine; }));
  std::vector<std::string> lines;
  std::vector<std::string> names;
  std::vector<Text<47>> descriptions;
  int notAdded = 0;
  for (const int32_t i : DifferencesOf(list).Unlisted) {
    const std::string_view name = list.At(i).Name;
    const auto same = [&name](const std::string& n) { return SameIgnoringCase(n, name); };
    if (std::any_of(added.Names.begin(), added.Names.end(), same)) continue;
    const FoundFileLines f = FoundFileLinesOf(list, i, run.board.StartStamp, run.read);
    if (f.Unread) {
      // Not listed, so that the next run reads it again.
      Print(run.err, run.board.TextPage, area, {"unread", name, UnreadReason(f.Read, run.read.timeLimit)});
      std::fflush(run.err);
      Note(run, kNotAllInStep);
      continue;
    }
    if (static_cast<int32_t>(f.Lines.size()) > room) {
      ++notAdded;
      continue;
    }
    room -= static_cast<int32_t>(f.Lines.size());
    lines.insert(lines.end(), f.Lines.begin(), f.Lines.end());
    names.emplace_back(name);
    descriptions.push_back(f.Description);
  }
  if (!lines.empty() && !run.request.DryRun) {
    // A break waits until the lines are in.
    dos::BreakHold hold;
    lists::ListBusy busy;
    const auto wait = [&busy](const lists::ListBusy& b) {
      busy = b;
      return lists::WaitUpToLimit(b);
    };
    const uint16_t status = AppendToList(listPath, lines, wait, newListMode);
    if (status == lists::kListBusy) {
      // Another program kept the list open for writing: nothing added.
      SayBusy(run, area, listPath, busy);
      Note(run, kNotAllInStep);
      return;
    }
    if (status != dos::kOk) {
      Fail(run, area,
           "cannot write " + Utf8OfPcText(listPath) + " (" + StatusText(status) + "), nothing added");
      return;
    }
  }
  for (size_t k = 0; k < names.size(); ++k) {
    Print(run, area, {"added", names[k], descriptions[k]});
    added.Names.push_back(names[k]);
  }
  if (notAdded > 0)
    Fail(run, area,
         Utf8OfPcText(listPath) + " is full, " + std::to_string(notAdded) + " file" +
             (notAdded == 1 ? "" : "s") + " not added");
}

// The catalogue's areas; false after saying why there are none.
bool ReadCatalogue(Board& board, std::FILE* err) {
  const CatalogueResult r = ReadAreaCatalogue(board.SystemDir, board.AreaTable);
  const std::string systemDir =
      board.SystemDir.Empty() ? "the current directory" : Utf8OfPcText(board.SystemDir);
  switch (r.Status) {
    case CatalogueStatus::Read:
      // As the editor does, the whole records of a catalogue cut short serve.
      if (r.CutShort) std::fprintf(err, "zub: FILES.RA is cut short; its whole records are read\n");
      return true;
    case CatalogueStatus::NoSystemDir:
      std::fprintf(err, "zub: system directory not found: %s\n", systemDir.c_str());
      return false;
    case CatalogueStatus::NoDriveMapping:
      std::fprintf(err, "zub: %s\n", NoDriveMappingText(r.Drive).c_str());
      return false;
    case CatalogueStatus::NoFlsearchCtl:
      std::fprintf(err, "zub: no area catalogue: neither FILES.RA nor FLSEARCH.CTL in %s\n",
                   systemDir.c_str());
      return false;
    case CatalogueStatus::NoAreas:
      std::fprintf(err, "zub: no file areas found in %s\n", r.File);
      return false;
    case CatalogueStatus::ReadFailed:
      std::fprintf(err, "zub: %s\n", CatalogueReadFailedText(r).c_str());
      return false;
  }
  return false;
}

int Run(const BatchRequest& request, std::FILE* out, std::FILE* err,
        const archives::ArchiveReadOptions& read) {
  Board board;
  TakeStartStamp(board);
  ReadCommandLine(board);
  ConfError confError;
  if (ReadZubConf(board.SystemDir, board.Options, confError) == ZubConfRead::Error) {
    std::fprintf(err, "zub: %s\n", ZubConfMessage(confError).c_str());
    return kFailed;
  }
  dos::SetNameRule(board.Options.LongNames ? dos::NameRule::Long : dos::NameRule::Dos);
  board.TextPage = charset::CodePage(board.Options.CodePage);
  if (!ReadCatalogue(board, err)) return kFailed;
  if (!FindIgnoredAreas(board.AreaTable, board.TextPage, board.Options.Ignore, confError)) {
    std::fprintf(err, "zub: %s\n", ZubConfMessage(confError).c_str());
    return kFailed;
  }
  std::vector<int> slots;
  std::string unknown;
  if (!SelectAreas(board.AreaTable, request.Areas, board.TextPage, slots, unknown)) {
    std::fprintf(err, "zub: no such area: %s\n", unknown.c_str());
    return kFailed;
  }
  if (request.Mode == BatchMode::Dupes) return PrintDupes(board, FindDupes(board, slots, err), out);
  if (request.Mode == BatchMode::List)
    return PrintBoardList(board, slots, {request.Since, request.Utf8}, out, err);
  BatchRun run{board, request, out, err, read, kDone, {}};
  for (const int s : slots) {
    if (request.Mode == BatchMode::Check) {
      CheckArea(run, s);
    } else {
      AddToArea(run, s);
    }
    // Each area's lines are out before the next one starts.
    if (std::fflush(out) != 0 || std::ferror(out)) {
      std::fputs("zub: cannot write to standard output\n", err);
      return kFailed;
    }
  }
  return run.code;
}

}  // namespace

int RunBatch(int argc, char** argv, std::FILE* out, std::FILE* err,
             const archives::ArchiveReadOptions& read) {
  BatchRequest request;
  std::string problem;
  if (!ParseBatchCommandLine(argc, argv, request, problem)) {
    std::fprintf(err, "zub: %s\nTry 'zub --help'.\n", problem.c_str());
    return kFailed;
  }
  dos::SetParams(argc, argv);
  try {
    return Run(request, out, err, read);
  } catch (const ProgramExit&) {
    // A run-time error report was given; the exit code is the batch mode's.
    return kFailed;
  }
}
