#pragma once
// What a visit changed in an area's list, step by step, so that each change
// can be undone back to the list as loaded and redone again. A step keeps
// only what its change touched: the entries of a range as they stood (an
// edit keeps its entry), the order of the entries that moved (4 bytes an
// entry), a rename's names. Steps are undone and redone strictly in turn,
// so the entry numbers a step names always meet the list as it stood right
// after it (to undo) or right before it (to redo).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/text.h"
#include "editor/filelist/entry_order.h"
#include "editor/filelist/file_list.h"

// Whether `after` differs from `before` by more than trailing blanks of the
// description (which every edit drops, and a save writes alike).
bool EntryChanged(const FileEntry& before, const FileEntry& after);

class EditHistory {
 public:
  // Entries first..first + count - 1 now stand where `before` stood: a
  // change of one entry, or of a file's lines that may have changed in
  // number (count 0: entries were taken out; an empty `before`: count
  // entries were put in).
  void Replaced(int32_t first, std::vector<FileEntry> before, int32_t count);
  // Entry i changed; `before` is the entry as it was.
  void Changed(int32_t i, FileEntry before);
  // The description of entry i was edited during the cursor's stay on it:
  // every edit of one stay is one step, holding the entry as the stay
  // found it.
  void Edited(int32_t i, const FileEntry& before);
  // The cursor leaves its row: the next edit is a step of its own.
  void EndStay();
  // The entries were put in `order`; the entries `untagged` (numbered as
  // before) lost their tags with it. Nothing is kept when neither changed
  // anything.
  void Reordered(const EntryOrder& order, std::vector<int32_t> untagged);
  // The file of entry i was renamed on disk to newName; `before` is the
  // entry under its old name.
  void Renamed(int32_t i, FileEntry before, std::string_view newName);

  // Undoes the newest step that is not undone: the first entry it changed
  // back, or 0 when there is none, or when it is a rename whose old name is
  // taken on disk now (nothing changes then).
  int32_t Undo(AreaList& list);
  // Does the last step undone again, in the same way; 0 when there is none
  // or its rename cannot be done again.
  int32_t Redo(AreaList& list);

  // Whether the list differs from the list as loaded: some step is done and
  // not undone.
  bool HasChanges() const { return !done_.empty(); }
  // The visit's changes are abandoned: the renames not undone are undone on
  // disk, newest first, so that the files have the names the list as loaded
  // gives them; false when one of them could not be (its old name is taken).
  // The history is empty afterwards.
  bool PutBackRenames(const AreaList& list);
  void Clear();

  // The memory the history holds, in bytes.
  size_t Bytes() const;

 private:
  struct Step {
    enum class Kind : uint8_t { Lines, Order, Rename };
    Kind kind = Kind::Lines;
    bool open = false;  // a stay's edit that the stay's later edits join
    int32_t first = 0;  // the first entry it changed
    int32_t count = 0;  // Lines, Rename: the entries of the range as it stands
    // Lines, Rename: what the range held in the other state (before the
    // step while it is done, after it once undone).
    std::vector<FileEntry> lines;
    // Order: position first + k took the entry at order[k].
    std::vector<int32_t> order;
    // Order: the entries tagged before it, numbered as before.
    std::vector<int32_t> untagged;
    // Rename: the name it gave the file on disk (the disk has it while the
    // step is done).
    std::string renamedTo;
  };

  void Push(Step step);
  static int32_t Turn(AreaList& list, std::vector<Step>& from, std::vector<Step>& to, bool back);
  static bool RenameOnDisk(const AreaList& list, std::string_view from, std::string_view to);
  static bool SwapLines(AreaList& list, Step& step);
  static void OrderForward(AreaList& list, const Step& step);
  static void OrderBack(AreaList& list, const Step& step);

  std::vector<Step> done_;    // oldest first
  std::vector<Step> undone_;  // the last undone last
};
