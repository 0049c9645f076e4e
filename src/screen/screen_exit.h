#pragma once

#include "runtime/runtime.h"

// The exit procedure the screen unit puts into the process's exit chain, and the link it hands
// on to.
extern pc::ExitProcedure SavedExitProc;

// The screen unit's start-up, run before anything else of the program: chains ScreenExitProc
// into the exit chain and records the video mode in force as StartupMode. Changes nothing on
// the screen.
void InitScreenUnit();

// Runs on every end of the process. Takes the keyboard hook off if it is still on; after a
// run-time error it also clears the screen, hands the video back to the framework's shut-down,
// reloads the stock glyphs and switches blinking on, so that the error report lands on a
// usable screen. Then hands on to the saved link.
void ScreenExitProc();
