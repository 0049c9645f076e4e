#pragma once

#include <cstdint>

#include "platform/base/tevent.h"

class TView;
class TWindow;

// What the parts of a window (its frame, a text inside it) do to the window they belong to.

// The window that owns `view`; nullptr when its owner is not a window.
TWindow* OwnerWindow(const TView& view);

// Drags the window that owns `view` with the mouse or the keyboard, as `event` says, in the
// window's drag mode together with `mode` (dmDragMove or dmDragGrow), within the extent of the
// window's own owner and the window's size limits; the event is cleared. Nothing is dragged
// when `view` does not belong to a window.
void DragOwnerWindow(TView& view, TEvent& event, uint8_t mode);

// Turns `event` into the command `command` addressed to the window that owns `view` (its
// InfoPtr), puts it into the event queue, so that the window receives it next, and clears it.
void PostToOwnerWindow(TView& view, TEvent& event, uint16_t command);
