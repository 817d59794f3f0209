// Telling a batch command line from the editor's, and parsing --check, --add, --dupes and --list.
#include "editor/batch/batch_command_line.h"

#include <string_view>

namespace {

// What ReadCommandLine takes for the system directory: "RA=" in any letter
// case, blanks anywhere.
bool IsSystemDirParam(std::string_view p) {
  std::string kept;
  for (char c : p) {
    if (c != ' ') kept.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    if (kept.size() == 3) break;
  }
  return kept == "RA=";
}

// The date of --since DATE or --since=DATE, as YYYY-MM-DD of a real day.
bool TakeSince(int argc, char** argv, int& i, std::string& since, std::string& problem) {
  std::string_view p = argv[i];
  if (p == "--since") {
    if (i + 1 >= argc) {
      problem = "--since needs a date, YYYY-MM-DD";
      return false;
    }
    p = argv[++i];
  } else {
    p.remove_prefix(std::string_view("--since=").size());
  }
  if (!IsCalendarDate(p)) {
    problem = "--since " + std::string(p) + ": not a date of the form YYYY-MM-DD";
    return false;
  }
  since = p;
  return true;
}

bool IsOption(std::string_view p) { return p.starts_with("-") && p.size() > 1; }

}  // namespace

bool IsCalendarDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (const size_t k : {0, 1, 2, 3, 5, 6, 8, 9})
    if (d[k] < '0' || d[k] > '9') return false;
  const auto number = [d](size_t at, size_t n) {
    int v = 0;
    for (size_t k = at; k < at + n; ++k) v = v * 10 + (d[k] - '0');
    return v;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

bool IsBatchCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view p = argv[i];
    if (p == "--") return false;
    if (p == "--check" || p == "--add" || p == "--dry-run") return true;
    if (p == "--dupes" || p == "--list") return true;
  }
  return false;
}

bool ParseBatchCommandLine(int argc, char** argv, BatchRequest& request, std::string& problem) {
  request = BatchRequest{};
  bool check = false, add = false, optionsEnded = false;
  bool dupes = false, list = false, since = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view p = argv[i];
    if (IsSystemDirParam(p)) continue;
    if (optionsEnded) {
      request.Areas.emplace_back(p);
    } else if (p == "--") {
      optionsEnded = true;
    } else if (p == "--check") {
      check = true;
    } else if (p == "--add") {
      add = true;
    } else if (p == "--dry-run") {
      request.DryRun = true;
    } else if (p == "--dupes") {
      dupes = true;
    } else if (p == "--list") {
      list = true;
    } else if (p == "--utf8") {
      request.Utf8 = true;
    } else if (p == "--since" || p.starts_with("--since=")) {
      if (!TakeSince(argc, argv, i, request.Since, problem)) return false;
      since = true;
    } else if (IsOption(p)) {
      problem = "unknown option " + std::string(p);
      return false;
    } else {
      request.Areas.emplace_back(p);
    }
  }
  if (check && add) {
    problem = "--check and --add do not go together";
    return false;
  }
  if (check + add + dupes + list > 1) {
    problem = "--check, --add, --dupes and --list go one at a time";
    return false;
  }
  if ((since || request.Utf8) && !list) {
    problem = std::string(since ? "--since" : "--utf8") + " goes with --list";
    return false;
  }
  if (dupes || list) {
    if (request.DryRun) {
      problem = "--dry-run goes with --add";
      return false;
    }
    request.Mode = dupes ? BatchMode::Dupes : BatchMode::List;
    return true;
  }
  if (!check && !add) {
    problem = "--dry-run goes with --add";
    return false;
  }
  if (check && request.DryRun) {
    problem = "--dry-run goes with --add; --check writes nothing anyway";
    return false;
  }
  request.Mode = add ? BatchMode::Add : BatchMode::Check;
  return true;
}

std::string EditorCommandLineProblem(int argc, char** argv) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view p = argv[i];
    if (IsSystemDirParam(p)) continue;
    if (!optionsEnded && p == "--") {
      optionsEnded = true;
      continue;
    }
    return (!optionsEnded && IsOption(p) ? "unknown option " : "unknown argument ") + std::string(p);
  }
  return {};
}
