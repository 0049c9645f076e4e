#pragma once

#include <cstdint>
#include <string_view>

// Keyboard helpers shared by the controls and the menus.

// The upper-cased character after the first "~" of `title`; 0 when there is none.
char HotKey(std::string_view title);
// The BIOS key code of Alt with `c` (a letter, a digit, "-" or "="); 0 for other characters.
uint16_t GetAltCode(char c);
// The character whose Alt key code is `keyCode`; 0 when it is no such code.
char GetAltChar(uint16_t keyCode);
// The editing keys of the WordStar control letters (Ctrl+S left, Ctrl+D right, Ctrl+E up,
// Ctrl+X down, Ctrl+A home, Ctrl+F end, Ctrl+G delete, Ctrl+V insert, Ctrl+R page up,
// Ctrl+C page down, Ctrl+H backspace); any other key code comes back unchanged.
uint16_t CtrlToArrow(uint16_t keyCode);
// The letters a to z upper-cased; every other character unchanged.
char UpCase(char c);
