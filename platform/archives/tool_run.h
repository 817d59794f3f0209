#pragma once
// Running an archiver: no shell, a clean environment, its own process group
// and working directory, bounded by the read's watch, its standard output
// read through a pipe up to a cap, the start of its standard error kept for
// its messages.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archives/archive_watch.h"

namespace archives::internal {

struct ToolCommand {
  std::string program;            // an absolute path
  std::vector<std::string> args;  // after the program's name
  std::string dir;                // its working directory and home: the scratch
  int64_t fileSizeLimit = 0;      // the largest file it may write
};

// What is kept of an archiver's standard error: enough for its messages.
constexpr size_t kToolErrorMax = 4096;

struct ToolOutput {
  std::string out;      // what it wrote on standard output, at most the cap
  std::string err;      // the first kToolErrorMax bytes it wrote on standard error
  bool capped = false;  // it wrote more, and was ended
  bool exited = false;  // it ended by itself with exitCode
  int exitCode = -1;
};

// Runs the command until it ends, writes more than `cap` bytes, or the watch
// stops the read (watch.Stopped()); whatever is left of its process group is
// killed. Standard input is /dev/null. What it writes
// shows in the progress as it comes, after `shownBefore` bytes received
// earlier. False when it could not be started.
bool RunTool(const ToolCommand& command, size_t cap, ReadWatch& watch, ToolOutput& result,
             int64_t shownBefore = 0);

// A directory of zub's own, made afresh under `parent` (empty: $TMPDIR, else
// /tmp); empty when it cannot be made.
std::string MakeScratch(const std::string& parent);
// Removes it and everything in it, following no link.
void RemoveScratch(const std::string& dir);

// The program `name` in the first of `dirs` (absolute ones only) that holds
// it as a regular executable file, where neither the directory nor the file
// may be changed by their group or others; empty when none does.
std::string FindTool(const std::vector<std::string>& dirs, const char* name);

}  // namespace archives::internal
