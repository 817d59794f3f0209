// Ending the program, and the run-time I/O error report.
#include "platform/dos/program_exit.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace {

RestoreHook restoreHook = nullptr;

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
  dos::internal::DiscardUnclosedFiles();
  dos::internal::EndBreakHolds();
  throw ProgramExit{code};
}

void SetRestoreHook(RestoreHook hook) { restoreHook = hook; }

void RunRestoreHook() {
  if (restoreHook != nullptr) restoreHook();
}

void RuntimeIoError(uint16_t status, CallSite where) {
  dos::internal::DiscardUnclosedFiles();
  RunRestoreHook();
  std::fprintf(stderr, "Runtime error %u at %04X:%04X.\n", static_cast<unsigned>(status),
               static_cast<unsigned>(SegmentOf(where.file_name())),
               static_cast<unsigned>(where.line() & 0xFFFFu));
  std::fflush(stderr);
  dos::internal::EndBreakHolds();
  throw ProgramExit{status};
}
