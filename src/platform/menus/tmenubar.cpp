/*
 * Lays the named items out side by side from column 1 and draws them in the cells GetItemRect
 * gives, which the mouse tracking of the base class uses too. The destructor frees the whole menu
 * tree.
 */
#include "platform/menus/tmenubar.h"

#include "platform/menus/tmenubox.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu) : TMenuView(bounds, menu) {
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
  UpdateDisabled(Menu);
}

TMenuBar::~TMenuBar() {
  DisposeMenu(Menu);
}

TMenuView* TMenuBar::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
  return new TMenuBox(bounds, menu, parentMenu);
}

void TMenuBar::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(0x0301)), Size.x);
  if (Menu != nullptr) {
    for (TMenuItem* p = Menu->Items; p != nullptr; p = p->Next) {
      if (p->Name == nullptr) continue;
      TRect r = GetItemRect(p);
      // An item that does not fit whole is left out, and so are those after it.
      if (r.B.x > Size.x) break;
      uint16_t color = ItemColor(p);
      b.MoveChar(r.A.x, ' ', static_cast<uint8_t>(color), r.B.x - r.A.x);
      b.MoveCStr(r.A.x + 1, StrView(p->Name), color);
    }
  }
  WriteLine(0, 0, Size.x, 1, b);
}

TRect TMenuBar::GetItemRect(TMenuItem* item) const {
  int x = 1;
  for (TMenuItem* p = Menu != nullptr ? Menu->Items : nullptr; p != nullptr; p = p->Next) {
    if (p->Name == nullptr) continue;
    // One blank on each side: names 4 and 6 cells long take columns 1 to 6 and 7 to 14.
    int width = CStrLen(StrView(p->Name)) + 2;
    if (p == item) return TRect(x, 0, x + width, 1);
    x += width;
  }
  return TRect(0, 0, 0, 0);
}
