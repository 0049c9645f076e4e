/*
 * Runs menus as nested modal loops, one Execute for each open level. DoSelect starts one through
 * ExecView; TrackMouse and HandleKey take the events and record in Loop what happens next, and
 * RunSubMenu runs the box of Current in the same way. A level ends with a command, which ends its
 * parents in turn, or with 0. An event meant for a parent is put back by PassUp, and passedUp_
 * lets the parent tell this from a box that was simply left.
 */
#include "platform/menus/tmenuview.h"

#include "platform/services/hot_keys.h"
#include "platform/views/tgroup.h"

const uint8_t CMenuView[] = {6, 2, 3, 4, 5, 6, 7};

// The state of one run of the menu loop.
struct TMenuView::Loop {
  bool done = false;
  bool openSub = false;     // open the submenu of Current now
  bool autoSelect = false;  // a bar keeps the submenu of its Current open
  bool subWasOpen = false;  // the event comes from the submenu that has just closed
  uint16_t result = 0;
};

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu) {
  EventMask |= evBroadcast;
}

TPalette TMenuView::GetPalette() const {
  return TPalette(CMenuView);
}

// A level with nothing highlighted takes the context of its nearest ancestor that has a
// highlighted item.
uint16_t TMenuView::GetHelpCtx() {
  for (TMenuView* m = this; m != nullptr; m = m->ParentMenu) {
    if (m->Current != nullptr) return m->Current->HelpCtx;
  }
  return hcNoContext;
}

bool TMenuView::UpdateDisabled(TMenu* menu) {
  bool changed = false;
  if (menu == nullptr) return false;
  for (TMenuItem* p = menu->Items; p != nullptr; p = p->Next) {
    if (p->Name == nullptr) continue;
    if (p->SubMenu != nullptr) {
      // The call stands before the ||, so that a change already found does not keep later submenus
      // from being marked.
      changed = UpdateDisabled(p->SubMenu) || changed;
    } else {
      bool disabled = !CommandEnabled(p->Command);
      changed = changed || disabled != p->Disabled;
      p->Disabled = disabled;
    }
  }
  return changed;
}

uint16_t TMenuView::ItemColor(const TMenuItem* item) const {
  bool selected = item == Current;
  if (item->Disabled) return GetColor(selected ? 0x0505 : 0x0202);
  return GetColor(selected ? 0x0604 : 0x0301);
}

TMenuItem* TMenuView::FindItem(char ch) const {
  ch = UpCase(ch);
  if (ch == 0 || Menu == nullptr) return nullptr;
  for (TMenuItem* p = Menu->Items; p != nullptr; p = p->Next) {
    if (p->Name != nullptr && ::HotKey(StrView(p->Name)) == ch) return p;
  }
  return nullptr;
}

namespace {

// Searches depth first in item order. A disabled item is passed over, so a later enabled one with
// the same key can still be found. The KeyCode of a submenu item itself is not looked at.
TMenuItem* FindHotKey(TMenu* menu, uint16_t keyCode) {
  if (menu == nullptr || keyCode == 0) return nullptr;
  for (TMenuItem* p = menu->Items; p != nullptr; p = p->Next) {
    if (p->Name == nullptr) continue;
    if (p->SubMenu != nullptr) {
      if (TMenuItem* found = FindHotKey(p->SubMenu, keyCode)) return found;
    } else if (p->KeyCode == keyCode && !p->Disabled) {
      return p;
    }
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenuView::HotKey(uint16_t keyCode) const {
  return FindHotKey(Menu, keyCode);
}

TRect TMenuView::GetItemRect(TMenuItem*) const {
  return TRect(0, 0, 0, 0);
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
  return new TMenuView(bounds, menu, parentMenu);
}

TMenuItem* TMenuView::ItemAt(TPoint local) const {
  if (Menu == nullptr) return nullptr;
  for (TMenuItem* p = Menu->Items; p != nullptr; p = p->Next) {
    if (p->Name != nullptr && GetItemRect(p).Contains(local)) return p;
  }
  return nullptr;
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* m = this;
  while (m->ParentMenu != nullptr) m = m->ParentMenu;
  return m;
}

// A Default that is a separator (NewMenu takes the first item whatever it is) gives way to the
// first item with a name. A menu of separators alone leaves Current nullptr.
void TMenuView::SelectFirst() {
  Current = nullptr;
  if (Menu == nullptr) return;
  if (Menu->Default != nullptr && Menu->Default->Name != nullptr) {
    Current = Menu->Default;
    return;
  }
  for (TMenuItem* p = Menu->Items; p != nullptr && Current == nullptr; p = p->Next) {
    if (p->Name != nullptr) Current = p;
  }
}

void TMenuView::MoveCurrent(bool forwards) {
  if (Menu == nullptr || Menu->Items == nullptr) return;
  TMenuItem* start = Current != nullptr ? Current : Menu->Items;
  TMenuItem* p = start;
  // The test against start ends the walk in a menu made of separators only.
  do {
    if (forwards) {
      p = p->Next != nullptr ? p->Next : Menu->Items;
    } else {
      TMenuItem* prev = Menu->Items;
      if (p == Menu->Items) {
        while (prev->Next != nullptr) prev = prev->Next;
      } else {
        while (prev->Next != p) prev = prev->Next;
      }
      p = prev;
    }
  } while (p->Name == nullptr && p != start);
  if (p->Name != nullptr) Current = p;
}

// In the owner's coordinates, as the box runs in the same owner. A bar opens below the title, a
// box at the right end of the item's row: for a TMenuBox at (7, 1) that is 14 wide, the item in
// row 3 gives the corner (7 + 12, 1 + 3) = (19, 4).
TRect TMenuView::SubMenuBounds() const {
  TRect item = GetItemRect(Current);
  TPoint corner = Origin;
  if (IsBar()) {
    corner.x += item.A.x;
    corner.y += item.B.y;
  } else {
    corner.x += item.B.x;
    corner.y += item.A.y;
  }
  TPoint limit = Owner != nullptr ? Owner->Size : TPoint{corner.x + 100, corner.y + 100};
  return TRect(corner.x, corner.y, limit.x, limit.y);
}

uint16_t TMenuView::RunSubMenu(bool& passedUp) {
  TMenuView* box = TopMenu()->NewSubView(SubMenuBounds(), Current->SubMenu, this);
  uint16_t result = Owner->ExecView(box);
  // Has to be read before the box is deleted.
  passedUp = box->passedUp_;
  delete box;
  return result;
}

bool TMenuView::ParentTakes(const TEvent& event) const {
  if (ParentMenu == nullptr) return false;
  TPoint local = ParentMenu->MakeLocal(event.Mouse.Where);
  if (!ParentMenu->MouseInView(event.Mouse.Where)) return false;
  // Moving over, or letting go on, the parent's item that opened this menu keeps it open.
  return event.What == evMouseDown || ParentMenu->ItemAt(local) != ParentMenu->Current;
}

// Puts the event back for the parent's loop to read. This does not end the present loop, so a
// caller also sets done.
void TMenuView::PassUp(TEvent& event) {
  passedUp_ = true;
  PutEvent(event);
}

void TMenuView::Choose(TMenuItem* item, Loop& loop) {
  if (item == nullptr) return;
  Current = item;
  if (item->SubMenu != nullptr) {
    loop.openSub = true;
    loop.autoSelect = true;
  } else if (!item->Disabled) {
    loop.result = item->Command;
    loop.done = true;
  }
}

void TMenuView::TrackMouse(const TEvent& event, Loop& loop) {
  bool pressOrRelease = event.What == evMouseDown || event.What == evMouseUp;
  if (!pressOrRelease && event.Mouse.Buttons == 0) return;  // the mouse moves with no button
  if (!MouseInView(event.Mouse.Where)) {
    TEvent copy = event;
    if (ParentMenu != nullptr && ParentMenu->MouseInView(event.Mouse.Where)) {
      if (ParentTakes(event)) {  // the parent tracks the mouse from here
        PassUp(copy);
        loop.done = true;
      }
    } else if (pressOrRelease) {
      // Outside every menu: the press or release travels up to the top menu, and all leave.
      if (ParentMenu != nullptr) PassUp(copy);
      loop.done = true;
    }
    return;
  }
  TMenuItem* item = ItemAt(MakeLocal(event.Mouse.Where));
  if (event.What == evMouseUp) {
    // A bar opens its boxes on the press; the release only chooses commands.
    if (!(IsBar() && item != nullptr && item->SubMenu != nullptr)) Choose(item, loop);
    return;
  }
  if (item == nullptr) return;
  // The open box passed this press up. With openSub left unset the box stays closed, though its
  // title keeps the highlight.
  if (IsBar() && event.What == evMouseDown && item == Current && loop.subWasOpen) {
    loop.autoSelect = false;  // a click on the title of the open box closes it
    return;
  }
  // On a bar, a press or a drag onto another title opens its box at once. In a box both only move
  // the highlight, and the release chooses.
  if (IsBar() && (item != Current || event.What == evMouseDown)) {
    loop.autoSelect = true;
    loop.openSub = item->SubMenu != nullptr;
  }
  Current = item;
}

void TMenuView::HandleKey(TEvent& event, Loop& loop) {
  uint16_t key = CtrlToArrow(event.KeyDown.KeyCode);
  bool parentIsBar = ParentMenu != nullptr && ParentMenu->IsBar();
  switch (key) {
    case kbUp:
    case kbDown:
      if (IsBar()) {
        if (key == kbDown && Current != nullptr && Current->SubMenu != nullptr)
          Choose(Current, loop);
      } else {
        MoveCurrent(key == kbDown);
      }
      return;
    case kbLeft:
    case kbRight:
      if (IsBar()) {
        MoveCurrent(key == kbRight);
        // autoSelect is still set when an open box passed the arrow up, so the neighbour's box
        // opens; after Esc only the highlight moves.
        loop.openSub = loop.autoSelect && Current != nullptr && Current->SubMenu != nullptr;
      } else if (key == kbRight && Current != nullptr && Current->SubMenu != nullptr) {
        Choose(Current, loop);
      } else if (parentIsBar) {
        PassUp(event);
        loop.done = true;
      } else if (key == kbLeft && ParentMenu != nullptr) {
        // Closes this box alone: the parent sees a result of 0 and no event passed up.
        loop.done = true;
      }
      return;
    case kbHome:
    case kbEnd:
      if (!IsBar()) {
        Current = nullptr;
        MoveCurrent(key == kbHome);
      }
      return;
    case kbEnter:
      if (Current != nullptr) Choose(Current, loop);
      return;
    case kbEsc:
      loop.done = true;
      return;
    default:
      break;
  }
  char alt = GetAltChar(event.KeyDown.KeyCode);
  char letter = alt != 0 ? alt : static_cast<char>(event.KeyDown.CharCode());
  // A plain letter is looked up in this menu at any level, an Alt letter only in a bar or a menu
  // without a parent. Elsewhere an Alt letter that is no shortcut key goes to the parent below.
  if (TMenuItem* item =
          (alt == 0 || IsBar() || ParentMenu == nullptr) ? FindItem(letter) : nullptr) {
    Choose(item, loop);
    return;
  }
  // Searched from the top menu down, so shortcut keys work whichever box is open.
  if (TMenuItem* item = TopMenu()->HotKey(event.KeyDown.KeyCode)) {
    loop.result = item->Command;
    loop.done = true;
    return;
  }
  if (alt != 0 && ParentMenu != nullptr) {
    PassUp(event);
    loop.done = true;
  }
}

uint16_t TMenuView::Execute() {
  Loop loop;
  passedUp_ = false;
  UpdateDisabled(Menu);
  SelectFirst();
  DrawView();
  while (!loop.done) {
    TEvent event;
    GetEvent(event);
    if ((event.What & evMouse) != 0) {
      TrackMouse(event, loop);
    } else if (event.What == evKeyDown) {
      HandleKey(event, loop);
    }
    // Holds for one event only, the one the closed submenu passed up, which has now been handled.
    loop.subWasOpen = false;
    DrawView();
    while (!loop.done && loop.openSub && Current != nullptr && Current->SubMenu != nullptr) {
      loop.openSub = false;
      bool passedUp = false;
      uint16_t result = RunSubMenu(passedUp);
      if (result != 0) {
        loop.result = result;
        loop.done = true;
      } else if (passedUp) {
        // The event is still waiting, and the next GetEvent brings it with autoSelect unchanged.
        loop.subWasOpen = true;
      } else {
        loop.autoSelect = false;  // the submenu was left with Esc
      }
    }
  }
  Current = nullptr;
  DrawView();
  return loop.result;
}

void TMenuView::DoSelect(TEvent& event) {
  // Execute reads the starting event again as its first: a click opens the title under it, an Alt
  // letter chooses its item. A cmMenu command does nothing in the loop, which then just waits with
  // the item from SelectFirst highlighted.
  PutEvent(event);
  uint16_t command = Owner->ExecView(this);
  if (command != 0 && CommandEnabled(command)) {
    event.What = evCommand;
    event.Message.Command = command;
    event.Message.InfoPtr = nullptr;
    PutEvent(event);
  }
  ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
  if (Menu == nullptr) return;
  switch (event.What) {
    case evMouseDown:
      DoSelect(event);
      break;
    case evKeyDown:
      if (FindItem(GetAltChar(event.KeyDown.KeyCode)) != nullptr) {
        DoSelect(event);
      } else if (TMenuItem* item = HotKey(event.KeyDown.KeyCode)) {
        // With the command disabled, the key event is not cleared and stays available to other
        // views.
        if (CommandEnabled(item->Command)) {
          event.What = evCommand;
          event.Message.Command = item->Command;
          event.Message.InfoPtr = nullptr;
          PutEvent(event);
          ClearEvent(event);
        }
      }
      break;
    case evCommand:
      if (event.Message.Command == cmMenu) DoSelect(event);
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged && UpdateDisabled(Menu)) DrawView();
      break;
    default:
      break;
  }
}
