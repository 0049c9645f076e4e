#pragma once

#include <cstdint>

#include "platform/base/tevent.h"
#include "platform/base/tpoint.h"

// Ticks (of the BIOS timer, about 18.2 a second) within which a second press is a double click,
// and after which a held button starts to repeat as evMouseAuto.
extern uint16_t DoubleDelay;
extern uint16_t RepeatDelay;
extern bool MouseReverse;     // swaps the left and right buttons
extern bool MouseEvents;      // a mouse driver is present and the event manager runs
extern uint8_t MouseButtons;  // the buttons held at the last mouse event
extern TPoint MouseWhere;     // the mouse position at the last mouse event

// Starts and stops the event manager: resets the mouse driver (INT 33h), shows its cursor, and
// takes the mouse state as the starting point.
void InitEvents();
void DoneEvents();

// The next mouse event (evMouseDown, evMouseUp, evMouseMove, evMouseAuto) or evNothing; does not
// wait.
void GetMouseEvent(TEvent& event);
// The next key (INT 16h, enhanced service) with the shift state it was typed with (when the
// system-error handler saw it go in; else the state now), or evNothing; does not wait.
void GetKeyEvent(TEvent& event);
// The BIOS shift flags (INT 16h AH=12h: the low byte as at 0040:0017).
uint16_t GetShiftState();
// True while a mouse button is held: waiting then has to watch the clock for auto-repeat.
bool MouseButtonHeld();
// Reads the timer tick count, which the machine answers by waiting for the next tick (or for
// input) when the count has not moved since the last read; evMouseAuto follows the count read.
void WaitForTick();

// Sets the mouse driver's range to the screen (after a change of its size).
void UpdateMouseRange();

void ShowMouse();
void HideMouse();
