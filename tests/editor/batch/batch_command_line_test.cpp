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

INSTANTIATE_TEST_SUITE_P(CommandLines, BatchCommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
