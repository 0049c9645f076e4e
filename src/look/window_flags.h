#pragma once

#include <cstdint>

// The program's bits of a window's Flags, above the framework's wfMove, wfGrow, wfClose and
// wfZoom.
inline constexpr uint8_t wfSystemMenu = 0x10;    // a click on the close icon, Alt-F10 (Alt-Space
                                                 // when modal) pop up the system menu
inline constexpr uint8_t wfPlainFrame = 0x20;    // line frame and bracketed icons, no title bar
inline constexpr uint8_t wfMoveHint = 0x40;      // the move command shows the hint window
inline constexpr uint8_t wfDialogColors = 0x80;  // the title bar takes window colour 32, not 8

// Commands of the window look.
inline constexpr uint16_t cmSystemMenu = 250;    // broadcast to a frame: pop up the system menu
inline constexpr uint16_t cmKeyboardMove = 252;  // to a window: run the keyboard move now
