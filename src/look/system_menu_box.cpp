/*
 * Lets a double click outside the menu act twice, on the menu and beyond it.
 */
#include "look/system_menu_box.h"

TSystemMenuBox::TSystemMenuBox(const TRect& bounds, TMenu* menu) : TMenuPopup(bounds, menu) {}

void TSystemMenuBox::GetEvent(TEvent& event) {
  TMenuPopup::GetEvent(event);
  if (event.What == evMouseDown && event.Mouse.Double && !MouseInView(event.Mouse.Where)) {
    // The event is also left uncleared, so the menu still acts on it.
    PutEvent(event);
  }
}
