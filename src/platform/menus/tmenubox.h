#pragma once

#include "platform/menus/tmenuview.h"

// A framed drop-down list of items with their shortcut texts, separator lines and submenu
// arrows. Its size comes from its items: it extends right and down from the top-left corner of
// the bounds it is given, and moves left or up when the bottom-right corner of those bounds
// would be passed.
class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) const override;

 private:
  static TRect FitBounds(const TRect& bounds, TMenu* menu);
  void DrawFrameLine(TDrawBuffer& b, const char* chars, uint8_t color) const;
};
