#pragma once

#include <cstdint>

#include "platform/base/tpoint.h"
#include "platform/services/screen_globals.h"

class TProgram;
class TDesktop;
class TView;

// Application palettes (AppPalette).
inline constexpr int apColor = 0;
inline constexpr int apBlackWhite = 1;
inline constexpr int apMonochrome = 2;

// The program object and its main views; nullptr while there are none. MenuBar and StatusLine
// are kept as views: whoever makes them knows their class. None of them owns what it points
// to: the program's maker owns the program, and the program its views.
extern TProgram* Application;
extern TDesktop* Desktop;
extern TView* MenuBar;
extern TView* StatusLine;

// Looks chosen by TProgram::InitScreen from the mode.
extern int AppPalette;
extern TPoint ShadowSize;
extern uint8_t ShadowAttr;
extern bool ShowMarkers;
