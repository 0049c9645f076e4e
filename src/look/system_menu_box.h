#pragma once

#include "platform/menus/tmenupopup.h"

// The pop-up box of a window's system menu. A double click outside it closes it, as any click
// outside does, and also goes on to whatever lies under the mouse: a double click on the close
// icon closes the window even though its first click opened the menu.
class TSystemMenuBox : public TMenuPopup {
 public:
  TSystemMenuBox(const TRect& bounds, TMenu* menu);

  void GetEvent(TEvent& event) override;
};
