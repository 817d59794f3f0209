// Ending the program, the end steps and the run-time I/O error report.
#include "platform/exit/program_exit.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>

#include "tests/support/program_end.h"

namespace {

// The log of the steps in the order they ran. It is global because the hooks are plain functions
// without captures, and tests that compare it clear it first.
std::string events;
void RecordRestore() { events += "restored;"; }

// The report and exit code of one failing check, on one line of this file,
// and of another on another line.
std::pair<std::string, int> Fail(uint16_t status) {
  return StderrAndExitCode([=] { CheckIo(status); });
}
// The same body as Fail, kept apart on purpose: the report names the place of the CheckIo call,
// and sharing one call would make both places equal.
std::pair<std::string, int> FailElsewhere(uint16_t status) {
  return StderrAndExitCode([=] { CheckIo(status); });
}

TEST(RuntimeErrorTest, ReportNamesTheStatusAndTheCallSiteAndExitsWithTheStatus) {
  for (const uint16_t status : {uint16_t{2}, uint16_t{100}, uint16_t{101}, uint16_t{103}}) {
    const auto [text, code] = Fail(status);
    EXPECT_EQ(code, status);
    EXPECT_TRUE(std::regex_match(
        text, std::regex("Runtime error " + std::to_string(status) + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\n")))
        << text;
  }
  // "Runtime error 100 " is 18 characters long, so what is left is the part from "at" on, which
  // depends on the call site alone.
  const std::string site = Fail(100).first.substr(18);
  EXPECT_EQ(Fail(100).first.substr(18), site);  // stable
  EXPECT_NE(FailElsewhere(100).first.substr(18), site);
}

TEST(RuntimeErrorTest, SuccessPassesAndNothingIsPrinted) {
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(CheckIo(0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(RuntimeErrorTest, TerminalIsRestoredBeforeTheReport) {
  events.clear();
  SetRestoreHook(RecordRestore);
  testing::internal::CaptureStderr();
  try {
    RuntimeIoError(5);
  } catch (const ProgramExit& e) {
    // The program ends by an exception, so the exit is logged here, after whatever the hook logged
    // before the throw.
    events += "exit " + std::to_string(e.code);
  }
  // The hook outlives the test and would go on writing to the log in later ones.
  SetRestoreHook(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr().substr(0, 18), "Runtime error 5 at");
  EXPECT_EQ(events, "restored;exit 5");
}

TEST(RuntimeErrorTest, EndProgramCarriesItsCode) {
  try {
    EndProgram(0);
    // Reached only if EndProgram returns; code 0 must throw as well.
    FAIL();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
}

void RecordDiscard() { events += "discarded;"; }
void RecordRelease() { events += "released;"; }

// The steps the file services register, in the order of each way out.
class EndStepsTest : public testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    // The signal step shares RecordRestore with the restore hook, so "restored;" means the signal
    // step only where no hook is set.
    SetEndSteps({.discard = RecordDiscard, .release = RecordRelease, .onSignal = RecordRestore});
  }
  void TearDown() override {
    // Steps and hook are global state; both are cleared even when a test stops early.
    SetEndSteps({});
    SetRestoreHook(nullptr);
  }
};

TEST_F(EndStepsTest, EndProgramDiscardsThenReleases) {
  EXPECT_EQ(StderrAndExitCode([] { EndProgram(3); }), std::make_pair(std::string(), 3));
  EXPECT_EQ(events, "discarded;released;");
}

TEST_F(EndStepsTest, ReportComesAfterTheDiscardAndTheRestoreAndBeforeTheRelease) {
  SetRestoreHook(RecordRestore);
  const auto [text, code] = StderrAndExitCode([] { RuntimeIoError(101); });
  EXPECT_EQ(text.substr(0, 20), "Runtime error 101 at");
  EXPECT_EQ(code, 101);
  // The restore hook runs between the two end steps: after the discard and before the release.
  EXPECT_EQ(events, "discarded;restored;released;");
}

TEST_F(EndStepsTest, SignalStepRunsOnlyItsOwnStep) {
  RunSignalEndStep();
  EXPECT_EQ(events, "restored;");
  SetEndSteps({});
  // With no steps set the call does nothing, and the log keeps its single entry.
  RunSignalEndStep();
  EXPECT_EQ(events, "restored;");
}

}  // namespace
