#pragma once
// The edit loop's commands: one row each, in the order the loop tries them.
// A command that runs a nested edit (the sort prompt, the name) hands back
// the key that ended it, and only the rows after it see that key.
#include <span>

#include "console/key.h"
#include "editor/listscreen/list_screen.h"

struct EditCommand {
  Key On;
  // Runs the command on entry `at` (the file at the cursor when ActsOnFile,
  // else the cursor's entry); may replace the key.
  void (*Run)(ListScreen& screen, int32_t at, Key& key);
  // On a continuation line the command acts on the line's file.
  bool ActsOnFile;
  // On a continuation line the command does nothing.
  bool RefusedOnContinuation;
};

std::span<const EditCommand> EditCommands();

// Whether the key names a command of the list: a row of the table, or F1,
// which ends the edit loop. Only these keys end the field edits of the list
// (its descriptions, the name of F6, the answer of F5); any other key that
// is not the field's own does nothing there.
bool NamesCommand(Key key);

// Runs every row of the table that the key names, in order.
void RunCommands(ListScreen& screen, Key& key);
