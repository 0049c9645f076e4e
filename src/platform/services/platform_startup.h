#pragma once

// The framework's start-up, run once before the program's own (the program entry calls it
// first): records the video mode in force as StartupMode and ScreenMode, and chains
// PlatformExitProc into the process's exit chain.
void InitPlatform();

// Ends the system-error and event handling on any end of the process, then hands on to the
// exit procedure it replaced.
void PlatformExitProc();
