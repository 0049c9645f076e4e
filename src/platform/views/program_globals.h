#pragma once

#include <cstdint>

#include "machine/far_pointer.h"
#include "platform/base/tpoint.h"

class TProgram;
class TDesktop;
class TView;

// Video mode words: the BIOS video mode in the low byte, smFont8x8 when more than 25 rows.
inline constexpr uint16_t smBW80 = 0x0002;
inline constexpr uint16_t smCO80 = 0x0003;
inline constexpr uint16_t smMono = 0x0007;
inline constexpr uint16_t smFont8x8 = 0x0100;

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

// The screen, as InitVideo found it and the program follows it.
extern int ScreenWidth;
extern int ScreenHeight;
extern uint16_t ScreenMode;          // the mode word the program wants
extern uint16_t StartupMode;         // the mode word in force when the program started
extern uint16_t CursorLines;         // cursor shape at start-up: start line high, end line low
extern pc::FarPointer ScreenBuffer;  // B800:0000, or B000:0000 in mode 7
extern bool HiResScreen;             // the adapter can show more than 25 rows

// Looks chosen by TProgram::InitScreen from the mode.
extern int AppPalette;
extern TPoint ShadowSize;
extern uint8_t ShadowAttr;
extern bool ShowMarkers;
