#pragma once

#include <cstdint>

#include "machine/far_pointer.h"

// Video mode words: the BIOS video mode in the low byte, smFont8x8 when more than 25 rows.
inline constexpr uint16_t smBW80 = 0x0002;
inline constexpr uint16_t smCO80 = 0x0003;
inline constexpr uint16_t smMono = 0x0007;
inline constexpr uint16_t smFont8x8 = 0x0100;

// The screen, as InitVideo found it and the program follows it.
extern int ScreenWidth;
extern int ScreenHeight;
extern uint16_t ScreenMode;          // the mode word the program wants
extern uint16_t StartupMode;         // the mode word in force when the program started
extern uint16_t CursorLines;         // cursor shape at start-up: start line high, end line low
extern pc::FarPointer ScreenBuffer;  // B800:0000, or B000:0000 in mode 7
extern bool HiResScreen;             // the adapter can show more than 25 rows
