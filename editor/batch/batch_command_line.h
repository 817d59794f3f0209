#pragma once
// The batch mode's command line: zub [RA=dir] --check [AREA...] and
// zub [RA=dir] --add [--dry-run] [AREA...].
#include <string>
#include <vector>

enum class BatchMode { Check, Add };

struct BatchRequest {
  BatchMode Mode = BatchMode::Check;
  bool DryRun = false;
  std::vector<std::string> Areas;  // as given; none: every area
};

// True when the command line asks for the batch mode: it holds --check,
// --add or --dry-run (before a "--" that ends the options).
bool IsBatchCommandLine(int argc, char** argv);

// Reads the request; false with the reason when the command line is not one
// (an unknown option, --check with --add, --dry-run without --add). "RA="
// parameters (any letter case) are the board's (ReadCommandLine), never
// areas; after "--" every other parameter is an area.
bool ParseBatchCommandLine(int argc, char** argv, BatchRequest& request, std::string& problem);

// For the editor's command line, which takes "RA=" parameters alone: what
// is wrong with it ("unknown option --bogus", "unknown argument foo"), or
// empty when nothing is.
std::string EditorCommandLineProblem(int argc, char** argv);
