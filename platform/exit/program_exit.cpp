// Ending the program, and the run-time I/O error report.
#include "platform/exit/program_exit.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

using Step = void (*)();
static_assert(std::atomic<Step>::is_always_lock_free, "a signal handler reads the steps");

// Process-wide, as exiting is: set by the terminal layer and the file
// services, read on every way out, the signal step in a signal handler.
std::atomic<Step> restoreHook{nullptr};
std::atomic<Step> discardStep{nullptr};
std::atomic<Step> releaseStep{nullptr};
std::atomic<Step> signalStep{nullptr};

void Run(const std::atomic<Step>& step) {
  if (const Step s = step.load(); s != nullptr) s();
}

// The call site as a segment and an offset: a hash of the source file's
// name and its line, the same for every run of one build.
uint16_t SegmentOf(const char* file) {
  const char* slash = std::strrchr(file, '/');
  const char* name = slash == nullptr ? file : slash + 1;
  uint32_t h = 2166136261u;  // FNV-1a
  for (const char* p = name; *p != '\0'; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
  return static_cast<uint16_t>((h >> 16) ^ (h & 0xFFFFu));
}

}  // namespace

void EndProgram(int code) {
  Run(discardStep);
  Run(releaseStep);
  throw ProgramExit{code};
}

void SetRestoreHook(RestoreHook hook) { restoreHook = hook; }

void RunRestoreHook() { Run(restoreHook); }

void SetEndSteps(const EndSteps& steps) {
  discardStep = steps.discard;
  releaseStep = steps.release;
  signalStep = steps.onSignal;
}

void RunSignalEndStep() { Run(signalStep); }

void RuntimeIoError(uint16_t status, CallSite where) {
  Run(discardStep);
  RunRestoreHook();
  std::fprintf(stderr, "Runtime error %u at %04X:%04X.\n", static_cast<unsigned>(status),
               static_cast<unsigned>(SegmentOf(where.file_name())),
               static_cast<unsigned>(where.line() & 0xFFFFu));
  std::fflush(stderr);
  Run(releaseStep);
  throw ProgramExit{status};
}
