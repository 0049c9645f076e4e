#pragma once

#include <cstdint>

#include "platform/menus/tmenu.h"
#include "platform/views/tview.h"

// The six menu colours, into the owner's palette: normal text, disabled text, hot letter, and
// the same three for the highlighted item.
extern const uint8_t CMenuView[];

// What menu bars and menu boxes share: the menu they show, the highlighted item (Current), the
// menu they were opened from, and the modal menu loop (Execute) that tracks keys and mouse
// until an item is chosen (its command is returned) or the menu is left (0 is returned).
class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu = nullptr, TMenuView* parentMenu = nullptr);

  uint16_t Execute() override;
  uint16_t GetHelpCtx() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // The item whose hot letter is `ch` (case ignored), nullptr when none.
  TMenuItem* FindItem(char ch) const;
  // The item of this menu or of its submenus whose shortcut key is `keyCode`.
  TMenuItem* HotKey(uint16_t keyCode) const;
  // The item's cells, in this view's coordinates.
  virtual TRect GetItemRect(TMenuItem* item) const;
  // Makes the box that shows `menu` when an item of `parentMenu` opens it. `bounds` gives the
  // box's top-left corner and the bottom-right limit it has to stay within.
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  TMenuView* ParentMenu = nullptr;  // not owned: the view whose item opened this one
  TMenu* Menu = nullptr;            // not owned here; a menu bar frees its own
  TMenuItem* Current = nullptr;     // not owned: an item of Menu

 protected:
  virtual bool IsBar() const { return false; }
  // Marks the items whose commands are disabled; true when any mark changed.
  static bool UpdateDisabled(TMenu* menu);
  // Colours of an item as drawn: low byte its text, high byte its hot letter.
  uint16_t ItemColor(const TMenuItem* item) const;

 private:
  struct Loop;
  // Returns the command chosen in the submenu of Current (0 when none); `passedUp` tells
  // whether the submenu left because of an event that it handed on to this menu.
  uint16_t RunSubMenu(bool& passedUp);
  TRect SubMenuBounds() const;
  TMenuItem* ItemAt(TPoint local) const;
  TMenuView* TopMenu();
  bool ParentTakes(const TEvent& event) const;
  void PassUp(TEvent& event);
  void DoSelect(TEvent& event);
  void SelectFirst();
  void MoveCurrent(bool forwards);
  void TrackMouse(const TEvent& event, Loop& loop);
  void HandleKey(TEvent& event, Loop& loop);
  void Choose(TMenuItem* item, Loop& loop);

  bool passedUp_ = false;
};
