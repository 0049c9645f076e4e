#pragma once

#include <cstdint>

#include "platform/menus/tmenubar.h"
#include "platform/menus/tmenubox.h"

// The menus' six colours, into the viewer window's palette: its entries 33 to 38, which lead to
// the application's menu colours. A length byte, then the entries.
extern const uint8_t CViewerMenu[];

// The viewer window's menu bar, inside its frame; it drops its boxes down inside the window.
class TViewerMenuBar : public TMenuBar {
 public:
  using TMenuBar::TMenuBar;

  TPalette GetPalette() const override;
  TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) override;
};

// A drop-down box of the viewer window's menu bar.
class TViewerMenuBox : public TMenuBox {
 public:
  using TMenuBox::TMenuBox;

  TPalette GetPalette() const override;
};

// The viewer's menu: File (Open, Exit), Search (Find, Search again, Goto Line number) and About.
TMenu* NewViewerMenu();
