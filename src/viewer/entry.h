#pragma once

#include <string_view>

class TGlyphApplication;

// The one application object while it exists (constructed in static storage, never freed);
// nullptr before and after.
extern TGlyphApplication* ViewerApp;

// Whether an argument is one of the six usage switches, which the program answers with its
// usage text when it comes first.
bool IsUsageSwitch(std::string_view argument);

// Whether the program runs under Windows in enhanced mode (multiplex INT 2Fh AX=1600h: AL other
// than 00h and 80h), whose display would not show redefined character shapes.
bool InWindowsEnhancedMode();

// The program's entry: answers a usage switch in the first argument with the usage text on
// standard output and nothing else; otherwise builds the application over the saved DOS screen,
// runs the viewer window on the file the first argument names (the file dialog first when there
// is none) until the window is closed, and takes the application down again with the screen
// restored. Returns the exit code, with which the caller ends the process through the
// run-time's exit chain.
int ViewerMain(int argc, char** argv);
