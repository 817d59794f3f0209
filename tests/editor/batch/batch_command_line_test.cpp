// The batch mode's command line: which parameters ask for it, and the
// request they make or why they make none.
#include "editor/batch/batch_command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CommandLineCase {
  const char* what;
  std::vector<std::string> args;
  bool batch;  // IsBatchCommandLine
  bool valid;
  BatchMode mode;
  bool dryRun;
  std::vector<std::string> areas;
  std::string problem;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.what; }

const CommandLineCase kCases[] = {
    {"CheckEveryArea", {"RA=C:\\BBS", "--check"}, true, true, BatchMode::Check, false, {}, ""},
    {"CheckAreasAnywhere",
     {"Games", "--check", "ra = c:\\bbs", "C:\\FILES\\UTIL"},
     true,
     true,
     BatchMode::Check,
     false,
     {"Games", "C:\\FILES\\UTIL"},
     ""},
    {"AddDryRun",
     {"--dry-run", "--add", "New uploads"},
     true,
     true,
     BatchMode::Add,
     true,
     {"New uploads"},
     ""},
    {"AreasAfterDoubleDash",
     {"--add", "--", "--odd name--", "-", "RA=X"},
     true,
     true,
     BatchMode::Add,
     false,
     {"--odd name--", "-"},
     ""},
    {"LoneDash", {"--check", "-"}, true, true, BatchMode::Check, false, {"-"}, ""},
    {"EditorOnly",
     {"RA=C:\\BBS", "anything"},
     false,
     false,
     BatchMode::Check,
     false,
     {},
     "--dry-run goes with --add"},
    {"OptionAfterDoubleDashIsNoRequest",
     {"--", "--check"},
     false,
     false,
     BatchMode::Check,
     false,
     {},
     "--dry-run goes with --add"},
    {"UnknownOption",
     {"--check", "--verbose"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "unknown option --verbose"},
    {"BothModes",
     {"--check", "--add"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--check and --add do not go together"},
    {"DryRunAlone", {"--dry-run"}, true, false, BatchMode::Check, false, {}, "--dry-run goes with --add"},
    {"DryRunCheck",
     {"--check", "--dry-run"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--dry-run goes with --add; --check writes nothing anyway"},
    {"Dupes", {"--dupes", "Games", "RA=C:\\BBS"}, true, true, BatchMode::Dupes, false, {"Games"}, ""},
    {"ListSinceUtf8",
     {"--list", "--since", "2024-02-29", "--utf8", "Games"},
     true,
     true,
     BatchMode::List,
     false,
     {"Games"},
     ""},
    {"ListSinceJoined", {"--since=2024-01-31", "--list"}, true, true, BatchMode::List, false, {}, ""},
    {"DupesAndList",
     {"--dupes", "--list"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--check, --add, --dupes and --list go one at a time"},
    {"DupesDryRun",
     {"--dupes", "--dry-run"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--dry-run goes with --add"},
    {"SinceWithoutList",
     {"--check", "--since", "2024-01-01"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--since goes with --list"},
    {"Utf8WithoutList",
     {"--dupes", "--utf8"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--utf8 goes with --list"},
    {"SinceWithoutDate",
     {"--list", "--since"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--since needs a date, YYYY-MM-DD"},
    {"SinceNoDay",
     {"--list", "--since", "2023-02-29"},
     true,
     false,
     BatchMode::Check,
     false,
     {},
     "--since 2023-02-29: not a date of the form YYYY-MM-DD"},
};

class BatchCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(BatchCommandLine, ReadsTheRequest) {
  const CommandLineCase& c = GetParam();
  std::vector<std::string> args = c.args;
  args.insert(args.begin(), "zub");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const int argc = static_cast<int>(argv.size());
  EXPECT_EQ(IsBatchCommandLine(argc, argv.data()), c.batch);
  BatchRequest request;
  std::string problem;
  ASSERT_EQ(ParseBatchCommandLine(argc, argv.data(), request, problem), c.valid) << problem;
  if (c.valid) {
    EXPECT_EQ(request.Mode, c.mode);
    EXPECT_EQ(request.DryRun, c.dryRun);
    EXPECT_EQ(request.Areas, c.areas);
  } else {
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(BatchSince, TakesTheDateAndTheOutputCode) {
  std::vector<std::string> args = {"zub", "--list", "--since", "2024-12-31", "--utf8"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  BatchRequest request;
  std::string problem;
  ASSERT_TRUE(ParseBatchCommandLine(static_cast<int>(argv.size()), argv.data(), request, problem)) << problem;
  EXPECT_EQ(request.Since, "2024-12-31");
  EXPECT_TRUE(request.Utf8);
}

TEST(BatchSince, KnowsTheDaysOfTheCalendar) {
  for (const char* good : {"2024-02-29", "2000-02-29", "1999-12-31", "2026-01-01"})
    EXPECT_TRUE(IsCalendarDate(good)) << good;
  for (const char* bad : {"1900-02-29", "2024-04-31", "2024-13-01", "2024-00-10", "2024-1-01", "24-01-01",
                          "2024/01/01", "2024-01-0x", ""})
    EXPECT_FALSE(IsCalendarDate(bad)) << bad;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, BatchCommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
