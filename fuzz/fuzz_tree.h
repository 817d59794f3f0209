#pragma once
// What the fuzz targets share: a temporary directory of their own, removed
// with everything in it when the process ends, and the in-memory machine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/exit/program_exit.h"

// The directory, made on first use; it ends in "/".
const std::string& FuzzDir();
// Writes the bytes as the file FuzzDir() + name, replacing it.
void PutFuzzFile(const std::string& name, const uint8_t* data, size_t size);
// The in-memory machine with the console started, once per process.
void StartFuzzMachine();

// Runs f; the end of the program it may reach (a fatal-error screen, the
// run-time I/O error report) is an ordinary outcome of an input.
template <class F>
void UntilProgramEnd(F f) {
  try {
    f();
  } catch (const ProgramExit&) {
  }
}

// Stops the run as a finding when a property of the result does not hold.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}
