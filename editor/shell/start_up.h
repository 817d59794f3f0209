#pragma once
// zub's start-up, main loop, background, exit and fatal-error screens.
#include "common/date_time.h"
#include "common/settings.h"
#include "common/text.h"

extern Settings ZubSettings;  // read once at start-up
extern Text<80> SystemDir;    // "RA=" directory, ending in "\"; empty: current
extern Text<80> BannerText;   // line 1 of every screen
extern DateTime StartStamp;   // the instant zub started
extern uint32_t StartStampPacked;

// The whole program: start-up and the main loop. Ends only by throwing
// ProgramExit (exit screen, fatal-error screen, run-time I/O error report).
void RunZub();

// The steps of RunZub, on their own for tests.
void StartUp();          // the toolkit, settings, StartStamp, command line, catalogue
void RunMainLoop();      // choose, load, edit, commit; ends only with the program
void ReadCommandLine();  // "RA=" sets SystemDir
void ReadZubSettings();  // SystemDir + "zub.key" over the built-in values

void PaintBackground();
void ExitScreen();
[[noreturn]] void FatalError(std::string_view message);
