#include "platform/menus/tmenupopup.h"

TMenuPopup::TMenuPopup(const TRect& bounds, TMenu* menu) : TMenuBox(bounds, menu, nullptr) {}

void TMenuPopup::HandleEvent(TEvent& event) {
  // While it runs, its own loop reads the events; outside a run a popup takes nothing.
  if (event.What == evBroadcast) TMenuView::HandleEvent(event);
}
