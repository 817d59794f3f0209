#pragma once
// The batch mode's command line: zub [RA=dir] --check [AREA...] and
// zub [RA=dir] --add [--dry-run] [AREA...],
// zub [RA=dir] --dupes [AREA...] and
// zub [RA=dir] --list [--since DATE] [--utf8] [AREA...].
#include <string>
#include <string_view>
#include <vector>

enum class BatchMode { Check, Add, Dupes, List };

struct BatchRequest {
  BatchMode Mode = BatchMode::Check;
  bool DryRun = false;
  std::string Since;               // --list --since: YYYY-MM-DD; empty: every file
  bool Utf8 = false;               // --list --utf8
  std::vector<std::string> Areas;  // as given; none: every area
};

// True when the command line asks for the batch mode: it holds --check,
// --add, --dupes, --list or --dry-run (before a "--" that ends the options).
bool IsBatchCommandLine(int argc, char** argv);

// Reads the request; false with the reason when the command line is not one
// (an unknown option, two commands, --dry-run without --add, --since or
// --utf8 without --list, a --since that is no date). "RA="
// parameters (any letter case) are the board's (ReadCommandLine), never
// areas; after "--" every other parameter is an area.
bool ParseBatchCommandLine(int argc, char** argv, BatchRequest& request, std::string& problem);

// True for YYYY-MM-DD naming a day of the calendar.
bool IsCalendarDate(std::string_view date);

// For the editor's command line, which takes "RA=" parameters alone: what
// is wrong with it ("unknown option --bogus", "unknown argument foo"), or
// empty when nothing is.
std::string EditorCommandLineProblem(int argc, char** argv);
