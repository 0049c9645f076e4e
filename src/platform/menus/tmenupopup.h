#pragma once

#include "platform/menus/tmenubox.h"

// A menu box that is opened on its own (not from a bar), run modally with ExecView: the items'
// hot letters, with or without Alt, and their shortcut keys choose them, Esc or a click outside
// leaves it with 0. It does not own its menu.
class TMenuPopup : public TMenuBox {
 public:
  TMenuPopup(const TRect& bounds, TMenu* menu);

  void HandleEvent(TEvent& event) override;
};
