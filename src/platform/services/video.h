#pragma once

#include <cstdint>

// The video services. InitVideo takes the screen size, buffer and cursor shape from the mode in
// force and hides the cursor; it sets a video mode only when the mode in force differs from
// ScreenMode. DoneVideo sets StartupMode back when ScreenMode differs from it, and otherwise
// clears the screen and restores the cursor shape from CursorLines.
void InitVideo();
void DoneVideo();
// Sets the BIOS mode of `mode` (low byte), loads the 8-row font when smFont8x8 is set, and takes
// the new screen size into ScreenWidth and ScreenHeight.
void SetVideoMode(uint16_t mode);
// Fills the screen with blanks in light grey on black.
void ClearScreen();
// The mode word in force: the BIOS mode, with smFont8x8 when the BIOS reports more than 25 rows.
uint16_t CurrentVideoMode();
// Takes the screen size from the BIOS data area (columns at 0040:004A, rows - 1 at 0040:0084);
// true when it differs from ScreenWidth/ScreenHeight, which then hold the new size.
bool UpdateScreenSize();

// Cursor: position on page 0, and shape (0x2000 hides it).
void SetCursorPosition(int x, int y);
void SetCursorShape(uint16_t shape);
uint16_t GetCursorShape();
