#pragma once

#include "platform/menus/tmenuview.h"

// A one-row menu: its items side by side. It follows its owner's width, and takes keys in the
// pre-process phase, so Alt with a menu letter and the items' shortcut keys work wherever the
// focus is in its owner. cmMenu enters its selection. It owns its menu.
class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, TMenu* menu);
  ~TMenuBar() override;

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) const override;
  TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) override;

 protected:
  bool IsBar() const override { return true; }
};
