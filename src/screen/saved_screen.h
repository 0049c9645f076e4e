#pragma once

#include <cstdint>

// The DOS screen as it was when the program started, so that it can be shown behind the
// program's windows and put back at the end. All zero until SaveScreen runs.
extern uint8_t* SavedScreen;      // heap copy of the text cells; nullptr when none was taken
extern uint16_t SavedScreenSize;  // bytes in the copy; 0 when none
extern uint16_t SavedScreenSeg;   // the text memory segment copied: B800h, or B000h in mode 7
extern uint8_t SavedColumns;      // text columns at start-up
extern uint8_t SavedRows;         // text rows at start-up
extern uint16_t SavedCursorPos;   // cursor on page 0 at start-up: row high, column low

// Records the video mode (StartupMode), the cursor shape (CursorLines) and position, the
// screen size, and, in a text mode of SavableModes with enough heap, a copy of the screen's
// cells. A copy left by an earlier call is released first.
void SaveScreen();

// Puts the start-up video mode back if it changed, then the cursor shape and position, then
// the saved cells, and switches the attribute blink bit back on. ScreenMode is kept; the copy
// stays allocated.
void RestoreScreen();

// Sets the attribute controller's bit 7 meaning (INT 10h AX=1003h): blinking, or a bright
// background when off.
void SetBlinking(bool on);
