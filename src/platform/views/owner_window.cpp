/*
 * Lets a view act on the window that directly owns it, by dragging it at once or by queueing a
 * command for it.
 */
#include "platform/views/owner_window.h"

#include "platform/views/twindow.h"

TWindow* OwnerWindow(const TView& view) {
  return dynamic_cast<TWindow*>(view.Owner);
}

void DragOwnerWindow(TView& view, TEvent& event, uint8_t mode) {
  if (TWindow* window = OwnerWindow(view)) {
    TPoint min;
    TPoint max;
    window->SizeLimits(min, max);
    // A window without an owner is limited to its own present bounds.
    const TRect limits =
        window->Owner != nullptr ? window->Owner->GetExtent() : window->GetBounds();
    window->DragView(event, static_cast<uint8_t>(window->DragMode | mode), limits, min, max);
  }
  view.ClearEvent(event);
}

void PostToOwnerWindow(TView& view, TEvent& event, uint16_t command) {
  event.What = evCommand;
  event.Message.Command = command;
  event.Message.InfoPtr = OwnerWindow(view);
  // Queued before clearing, which would otherwise wipe the command.
  view.PutEvent(event);
  view.ClearEvent(event);
}
