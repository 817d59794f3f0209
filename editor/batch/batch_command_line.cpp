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

bool IsOption(std::string_view p) { return p.starts_with("-") && p.size() > 1; }

}  // namespace

bool IsBatchCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view p = argv[i];
    if (p == "--") return false;
    if (p == "--check" || p == "--add" || p == "--dry-run") return true;
  }
  return false;
}

bool ParseBatchCommandLine(int argc, char** argv, BatchRequest& request, std::string& problem) {
  request = BatchRequest{};
  bool check = false, add = false, optionsEnded = false;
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
