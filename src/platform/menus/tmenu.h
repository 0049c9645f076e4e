#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/strings.h"

struct TMenu;

// One entry of a menu: a command item (Command not 0, with an optional shortcut text in Param),
// a submenu (Command 0, SubMenu set) or a separator line (Name nil). Items form a list through
// Next.
struct TMenuItem {
  TMenuItem* Next = nullptr;  // owned with the menu: DisposeMenu frees the whole list
  PString Name = nullptr;
  uint16_t Command = 0;
  bool Disabled = false;
  uint16_t KeyCode = 0;
  uint16_t HelpCtx = 0;
  PString Param = nullptr;   // shortcut text of a command item
  TMenu* SubMenu = nullptr;  // the menu of a submenu item, freed with it
};

// A list of items and the one highlighted first when the menu opens.
struct TMenu {
  TMenuItem* Items = nullptr;    // owned: DisposeMenu frees them
  TMenuItem* Default = nullptr;  // not owned: one of Items
};

// A command item in front of `next`.
TMenuItem* NewItem(std::string_view name, std::string_view param, uint16_t keyCode,
                   uint16_t command, uint16_t helpCtx, TMenuItem* next = nullptr);
// A submenu item in front of `next`; it owns `subMenu`.
TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* subMenu,
                      TMenuItem* next = nullptr);
// A separator line in front of `next`.
TMenuItem* NewLine(TMenuItem* next = nullptr);
// A menu over `items`, its first item the default.
TMenu* NewMenu(TMenuItem* items);
// Frees the menu with all its items, their strings and their submenus; nullptr is accepted.
void DisposeMenu(TMenu* menu);
