// --help and --version of both programs: without a terminal, and in one
// without touching it; nothing read or written on disk.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "zub_version.h"

namespace {

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
    closedir(d);
  }
  return names;
}

struct InfoCase {
  const char* what;
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> shown;  // each must be in the output
  std::string whole = "";          // when given, the output exactly
};

const std::string kVersion = ZUB_VERSION;

const InfoCase kCases[] = {
    {"ZubHelp",
     "zub",
     {"--help"},
     {"Usage: zub [RA=DIR]", "FILES.BBS", "RA=DIR", "ZUB_DRIVE_<letter>", "NO_COLOR", "man zub"}},
    {"ZubShortHelp", "zub", {"-h"}, {"Usage: zub [RA=DIR]"}},
    {"ZubHelpAmongOtherParameters", "zub", {"RA=C:\\BBS", "--help", "--version"}, {"Usage: zub [RA=DIR]"}},
    {"ZubVersion", "zub", {"--version"}, {}, "zub " + kVersion + "\n"},
    {"ZubVersionFirst", "zub", {"x", "--version", "--help"}, {}, "zub " + kVersion + "\n"},
    {"ZubcfgHelp",
     "zubcfg",
     {"--help"},
     {"Usage: zubcfg", "zub.key", "RA=", "ZUB_DRIVE_<letter>", "NO_COLOR", "man zubcfg"}},
    {"ZubcfgVersion", "zubcfg", {"--version"}, {}, "zubcfg " + kVersion + "\n"},
};

void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.what; }

class InfoOptions : public ::testing::TestWithParam<InfoCase> {};

TEST_P(InfoOptions, AnsweredOnStandardOutputWithoutATerminal) {
  const InfoCase& c = GetParam();
  TempDir tmp;
  MakeDirs(tmp / "work");
  // A board the program would otherwise read: it must stay as it is.
  WriteFile(tmp / "work/FLSEARCH.CTL", "C:\\FILES Files\r\n");
  std::string command = "cd " + ShellQuote(tmp / "work") + " && ZUB_DRIVE_C=" + ShellQuote(tmp / "work") +
                        " " + ShellQuote(BuildDir() + "/" + c.program);
  for (const auto& a : c.args) command += " " + ShellQuote(a);
  command += " </dev/null 2>" + ShellQuote(tmp / "stderr") + "; echo \"exit $?\"";
  const std::string out = RunCommand(command);

  ASSERT_GE(out.size(), 7u);
  const std::string printed = out.substr(0, out.rfind("exit "));
  EXPECT_EQ(out.substr(printed.size()), "exit 0\n") << out;
  EXPECT_EQ(ReadFile(tmp / "stderr"), "");
  for (const auto& s : c.shown) EXPECT_NE(printed.find(s), std::string::npos) << s << "\n" << printed;
  if (!c.whole.empty()) {
    EXPECT_EQ(printed, c.whole);
  }
  EXPECT_EQ(Entries(tmp / "work"), std::vector<std::string>{"FLSEARCH.CTL"});
  EXPECT_EQ(ReadFile(tmp / "work/FLSEARCH.CTL"), "C:\\FILES Files\r\n");
}

INSTANTIATE_TEST_SUITE_P(Options, InfoOptions, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(InfoOptionsOutput, AnOutputThatCannotBeWrittenIsAnError) {
  if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir tmp;
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const std::string out =
        RunCommand(ShellQuote(BuildDir() + "/zub") + " " + option + " </dev/null >/dev/full 2>" +
                   ShellQuote(tmp / "stderr") + "; echo \"exit $?\"");
    EXPECT_EQ(out, "exit 1\n");
    EXPECT_EQ(ReadFile(tmp / "stderr"), "zub: cannot write to standard output\n");
  }
}

TEST(InfoOptionsInATerminal, HelpIsPrintedAndTheEditorNeverOpens) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir tmp;
  for (const char* program : {"zub", "zubcfg"}) {
    SCOPED_TRACE(program);
    TmuxSession s({BuildDir() + "/" + program, "--help"}, tmp.path(), {});
    EXPECT_EQ(s.WaitExit(), 0);
    EXPECT_EQ(s.Line(1).rfind(std::string("Usage: ") + program, 0), 0u) << s.Screen();
    EXPECT_EQ(s.PaneMode("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");
    EXPECT_TRUE(Entries(tmp.path()).empty());
  }
}

TEST(InfoOptionsInATerminal, AnUnknownOptionIsSaidAndTheEditorNeverOpens) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir tmp;
  TmuxSession s({BuildDir() + "/zub", "--bogus", "-x"}, tmp.path(), {});
  EXPECT_EQ(s.WaitExit(), 2);
  EXPECT_EQ(s.Line(1), "zub: unknown option --bogus") << s.Screen();
  EXPECT_EQ(s.Line(2), "Try 'zub --help'.") << s.Screen();
  EXPECT_EQ(s.PaneMode("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

}  // namespace
