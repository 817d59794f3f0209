#pragma once
// Runs code that may end the program: what it wrote to standard error and
// the exit code it ended with (-1 when it did not end).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/exit/program_exit.h"

template <class F>
std::pair<std::string, int> StderrAndExitCode(F body) {
  testing::internal::CaptureStderr();
  int code = -1;
  try {
    body();
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  return {testing::internal::GetCapturedStderr(), code};
}
