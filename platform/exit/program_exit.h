#pragma once
// Ending the program. Every way out of either program (a normal end, the
// fatal-error screen, the run-time I/O error report) throws ProgramExit,
// caught in main, so a test can run a whole program in-process. The layers
// above register what must be done on the way out.
#include <cstdint>
#include <source_location>

// The place of a call, taken by a default argument. Clang before 15 cannot
// build std::source_location on libstdc++; the experimental one does the same.
#ifdef __cpp_lib_source_location
using CallSite = std::source_location;
#else
#include <experimental/source_location>
using CallSite = std::experimental::source_location;
#endif

struct ProgramExit {
  int code;
};

// Runs the end steps and throws ProgramExit{code}.
[[noreturn]] void EndProgram(int code);

// Restores the terminal; installed by the terminal layer, called before the
// run-time I/O error report is printed. May be null.
using RestoreHook = void (*)();
void SetRestoreHook(RestoreHook hook);
void RunRestoreHook();

// What the file services do when the program ends; each may be null.
struct EndSteps {
  // First: the files created and not closed are removed.
  void (*discard)() = nullptr;
  // Last, just before ProgramExit is thrown: the breaks held act.
  void (*release)() = nullptr;
  // In the handler of a signal that ends the program: the temporary files
  // are removed. Must be safe in a signal handler.
  void (*onSignal)() = nullptr;
};
void SetEndSteps(const EndSteps& steps);
// The signal step, for the handlers of the signals that end the program.
void RunSignalEndStep();

// "Runtime error N at SSSS:OOOO." on standard error, exit code N. SSSS:OOOO
// names the call site and stays the same for one build. The files are
// discarded first, then the terminal restored, then the report printed.
[[noreturn]] void RuntimeIoError(uint16_t status, CallSite where = CallSite::current());

// The run-time check of an unguarded file operation.
inline void CheckIo(uint16_t status, CallSite where = CallSite::current()) {
  if (status != 0) RuntimeIoError(status, where);
}
