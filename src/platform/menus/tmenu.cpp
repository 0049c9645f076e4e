/*
 * Builds menus from heap-allocated items and frees them again. Each maker takes the item that
 * follows as an argument, so a list is written as nested calls, the innermost making the last
 * item, and NewMenu wraps the finished chain.
 */
#include "platform/menus/tmenu.h"

TMenuItem* NewItem(std::string_view name, std::string_view param, uint16_t keyCode,
                   uint16_t command, uint16_t helpCtx, TMenuItem* next) {
  auto* item = new TMenuItem;
  item->Next = next;
  item->Name = NewStr(name);
  item->Command = command;
  item->KeyCode = keyCode;
  item->HelpCtx = helpCtx;
  item->Param = NewStr(param);
  return item;
}

TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* subMenu, TMenuItem* next) {
  auto* item = new TMenuItem;
  item->Next = next;
  item->Name = NewStr(name);
  item->HelpCtx = helpCtx;
  item->SubMenu = subMenu;
  return item;
}

TMenuItem* NewLine(TMenuItem* next) {
  auto* item = new TMenuItem;
  item->Next = next;
  return item;
}

TMenu* NewMenu(TMenuItem* items) {
  auto* menu = new TMenu;
  menu->Items = items;
  menu->Default = items;
  return menu;
}

void DisposeMenu(TMenu* menu) {
  if (menu == nullptr) return;
  TMenuItem* item = menu->Items;
  while (item != nullptr) {
    // Read before the item is deleted, as the link goes with it.
    TMenuItem* next = item->Next;
    DisposeStr(item->Name);
    DisposeStr(item->Param);
    // Recurses once for each nested level; an item without a submenu passes nullptr, which returns
    // at once.
    DisposeMenu(item->SubMenu);
    delete item;
    item = next;
  }
  delete menu;
}
