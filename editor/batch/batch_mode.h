#pragma once
// zub's batch mode, for cron jobs and upload scripts: --check reports where
// each area's list and its files differ, --add lists the files found with
// the description they carry. It runs on the board of the command line with
// the editor's own rules, and needs no terminal.
#include <cstdio>

#include "platform/archives/archives.h"

// Runs the command line's request (ParseBatchCommandLine): the differences
// and the lines added go to `out`, one a line, tab-separated; problems to
// `err` as "zub: ...". A file whose description could not be read is not
// added: "AREA<TAB>unread<TAB>NAME<TAB>why" goes to `err`, and the next run
// tries again. Archives are read as `read` says. The exit code: 0 when
// every list was in step (--check) or all was done (--add); 1 when a list
// differs (--check), or an area open in zub was skipped or a description
// could not be read (--add); 2 on an error (the command line, the
// catalogue, an area's list or directory that cannot be read, a list that
// cannot be written).
int RunBatch(int argc, char** argv, std::FILE* out, std::FILE* err,
             const archives::ArchiveReadOptions& read = {});
