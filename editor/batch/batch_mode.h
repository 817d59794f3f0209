#pragma once
// zub's batch mode, for cron jobs and upload scripts: --check reports where
// each area's list and its files differ, --add lists the files found with
// the description they carry. It runs on the board of the command line with
// the editor's own rules, and needs no terminal.
#include <cstdio>

// Runs the command line's request (ParseBatchCommandLine): the differences
// and the lines added go to `out`, one a line, tab-separated; problems to
// `err` as "zub: ...". The exit code: 0 when every list was in step (--check)
// or all was done (--add); 1 when a list differs (--check) or an area open
// in zub was skipped (--add); 2 on an error (the command line, the
// catalogue, an area's list or directory that cannot be read, a list that
// cannot be written).
int RunBatch(int argc, char** argv, std::FILE* out, std::FILE* err);
