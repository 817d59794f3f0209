// The undo and redo steps of a visit, and the renames they undo.
#include "editor/filelist/edit_history.h"

#include <utility>

#include "editor/filelist/join_path.h"
#include "platform/dos/dos.h"

bool EntryChanged(const FileEntry& before, const FileEntry& after) {
  if (WithoutTrailingBlanks(before.Description) != WithoutTrailingBlanks(after.Description)) return true;
  FileEntry same = after;
  same.Description = before.Description;
  return !(same == before);
}

// Renames a file of the list's directory; never over another file.
bool EditHistory::RenameOnDisk(const AreaList& list, std::string_view from, std::string_view to) {
  if (!NameIsSafe(from) || !NameIsSafe(to)) return false;
  return dos::RenameFile(JoinPath(list.FileDir, from), JoinPath(list.FileDir, to)) == dos::kOk;
}

void EditHistory::Push(Step step) {
  if (!done_.empty()) done_.back().open = false;
  undone_.clear();
  done_.push_back(std::move(step));
}

void EditHistory::Replaced(int32_t first, std::vector<FileEntry> before, int32_t count) {
  Step step;
  step.first = first;
  step.count = count;
  step.lines = std::move(before);
  Push(std::move(step));
}

void EditHistory::Changed(int32_t i, FileEntry before) {
  std::vector<FileEntry> lines;
  lines.push_back(std::move(before));
  Replaced(i, std::move(lines), 1);
}

void EditHistory::Edited(int32_t i, const FileEntry& before) {
  if (!done_.empty()) {
    const Step& last = done_.back();
    if (last.open && last.kind == Step::Kind::Lines && last.first == i && last.count == 1) return;
  }
  Changed(i, before);
  done_.back().open = true;
}

void EditHistory::EndStay() {
  if (!done_.empty()) done_.back().open = false;
}

void EditHistory::Reordered(const EntryOrder& order, std::vector<int32_t> untagged) {
  // Only the positions from the first entry that moved to the last are kept.
  const auto count = static_cast<int32_t>(order.size());
  int32_t lo = 1;
  while (lo <= count && order[static_cast<size_t>(lo - 1)] == lo) ++lo;
  int32_t hi = count;
  while (hi >= lo && order[static_cast<size_t>(hi - 1)] == hi) --hi;
  if (lo > hi && untagged.empty()) return;
  Step step;
  step.kind = Step::Kind::Order;
  if (lo <= hi) {
    step.first = lo;
    step.order.assign(order.begin() + (lo - 1), order.begin() + hi);
  } else {
    step.first = untagged.front();
  }
  step.untagged = std::move(untagged);
  Push(std::move(step));
}

void EditHistory::Renamed(int32_t i, FileEntry before, std::string_view newName) {
  Step step;
  step.kind = Step::Kind::Rename;
  step.first = i;
  step.count = 1;
  step.lines.push_back(std::move(before));
  step.renamedTo = newName;
  Push(std::move(step));
}

// Puts the range's other state in and keeps the one it replaces; a rename
// is done on disk first, and when it cannot be nothing changes.
bool EditHistory::SwapLines(AreaList& list, Step& step) {
  if (step.kind == Step::Kind::Rename &&
      !RenameOnDisk(list, list.At(step.first).Name, step.lines.front().Name))
    return false;
  auto& entries = list.Entries;
  const auto from = entries.begin() + (step.first - 1);
  std::vector<FileEntry> replaced(std::make_move_iterator(from), std::make_move_iterator(from + step.count));
  const auto at = entries.erase(from, from + step.count);
  entries.insert(at, std::make_move_iterator(step.lines.begin()), std::make_move_iterator(step.lines.end()));
  step.count = static_cast<int32_t>(step.lines.size());
  step.lines = std::move(replaced);
  return true;
}

void EditHistory::OrderForward(AreaList& list, const Step& step) {
  for (const int32_t i : step.untagged) list.At(i).Tag = false;
  std::vector<FileEntry> moved;
  moved.reserve(step.order.size());
  for (const int32_t from : step.order) moved.push_back(std::move(list.At(from)));
  for (size_t k = 0; k < moved.size(); ++k)
    list.At(step.first + static_cast<int32_t>(k)) = std::move(moved[k]);
}

void EditHistory::OrderBack(AreaList& list, const Step& step) {
  std::vector<FileEntry> moved(step.order.size());
  for (size_t k = 0; k < moved.size(); ++k)
    moved[static_cast<size_t>(step.order[k] - step.first)] =
        std::move(list.At(step.first + static_cast<int32_t>(k)));
  for (size_t k = 0; k < moved.size(); ++k)
    list.At(step.first + static_cast<int32_t>(k)) = std::move(moved[k]);
  for (const int32_t i : step.untagged) list.At(i).Tag = true;
}

// Takes the newest step of `from` back (undo) or forward again (redo) and
// puts it on `to`; the entry it names, or 0 when nothing was done.
int32_t EditHistory::Turn(AreaList& list, std::vector<Step>& from, std::vector<Step>& to, bool back) {
  if (from.empty()) return 0;
  Step& step = from.back();
  if (step.kind == Step::Kind::Order) {
    if (back) {
      OrderBack(list, step);
    } else {
      OrderForward(list, step);
    }
  } else if (!SwapLines(list, step)) {
    return 0;
  }
  // Neither the step turned nor the one it comes to joins later edits.
  step.open = false;
  if (!to.empty()) to.back().open = false;
  const int32_t shown = step.first;
  to.push_back(std::move(step));
  from.pop_back();
  return shown;
}

int32_t EditHistory::Undo(AreaList& list) { return Turn(list, done_, undone_, true); }

int32_t EditHistory::Redo(AreaList& list) { return Turn(list, undone_, done_, false); }

bool EditHistory::PutBackRenames(const AreaList& list) {
  bool all = true;
  for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
    if (it->kind != Step::Kind::Rename) continue;
    if (!RenameOnDisk(list, it->renamedTo, it->lines.front().Name)) all = false;
  }
  Clear();
  return all;
}

void EditHistory::Clear() {
  done_.clear();
  undone_.clear();
}

size_t EditHistory::Bytes() const {
  size_t bytes = sizeof(*this) + (done_.capacity() + undone_.capacity()) * sizeof(Step);
  for (const std::vector<Step>* steps : {&done_, &undone_})
    for (const Step& s : *steps) {
      // The entries' lines lie in the list's store, which keeps them
      // whether or not the history does.
      bytes += s.lines.capacity() * sizeof(FileEntry) +
               (s.order.capacity() + s.untagged.capacity()) * sizeof(int32_t);
    }
  return bytes;
}
