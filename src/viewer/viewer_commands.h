#pragma once

#include <cstdint>

// The viewer's own commands. All lie below 256, so the command set can disable them.
inline constexpr uint16_t cmAbout = 100;         // the about box
inline constexpr uint16_t cmOpenFile = 101;      // the file dialog, then the chosen file loaded
inline constexpr uint16_t cmOpenIfNoFile = 102;  // posted once at start: the file dialog when no
                                                 // file is loaded; cancelling it closes the viewer
inline constexpr uint16_t cmGotoLine = 103;
inline constexpr uint16_t cmFindText = 104;
inline constexpr uint16_t cmFindNext = 105;
inline constexpr uint16_t cmFileBottom = 107;      // the last page, left edge
inline constexpr uint16_t cmScrollRightEnd = 108;  // the right end of the longest line
inline constexpr uint16_t cmFileTop = 109;         // the first line, left edge
inline constexpr uint16_t cmScrollLeftEnd = 110;   // the left edge, same top line
