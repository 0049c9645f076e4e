/*
 * Translates between BIOS key codes and their written names. KeyName goes from code to name: it
 * tries a fixed table, then the rows of function keys, then Alt with a character, then Ctrl with a
 * letter, and the first match wins. NamedKeys goes the other way over the same tables and builds
 * the codes, so a key added to a table reaches both.
 */
#include "key_names.h"

#include <array>
#include <string_view>

#include "platform/base/tevent.h"
#include "platform/services/hot_keys.h"
#include "screen/keyboard_hook.h"

namespace {

struct NamedKey {
  uint16_t KeyCode;
  std::string_view Name;
};

constexpr std::array<NamedKey, 25> kNamedKeys{{
    {kbEsc, "Esc"},
    {kbEnter, "Enter"},
    {kbTab, "Tab"},
    {kbShiftTab, "Shift+Tab"},
    {kbBack, "Backspace"},
    {kbAltSpace, "Alt+Space"},
    {kbUp, "Up"},
    {kbDown, "Down"},
    {kbLeft, "Left"},
    {kbRight, "Right"},
    {kbHome, "Home"},
    {kbEnd, "End"},
    {kbPgUp, "PgUp"},
    {kbPgDn, "PgDn"},
    {kbIns, "Ins"},
    {kbDel, "Del"},
    {kbCtrlLeft, "Ctrl+Left"},
    {kbCtrlRight, "Ctrl+Right"},
    {kbCtrlHome, "Ctrl+Home"},
    {kbCtrlEnd, "Ctrl+End"},
    {kbCtrlPgUp, "Ctrl+PgUp"},
    {kbCtrlPgDn, "Ctrl+PgDn"},
    {kbF11, "F11"},
    {kbF12, "F12"},
    {kbAltTap, "Alt"},
}};

// F1 to F10 lie on consecutive scan codes, alone and with Shift, Ctrl and Alt.
struct FunctionKeyRow {
  uint8_t FirstScan;
  std::string_view Prefix;
};
constexpr std::array<FunctionKeyRow, 4> kFunctionKeyRows{{
    {0x3B, ""},
    {0x54, "Shift+"},
    {0x5E, "Ctrl+"},
    {0x68, "Alt+"},
}};
constexpr int kFunctionKeys = 10;

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Ctrl with a letter carries the letter's scan code and its control character, 01h for A.
uint16_t CtrlLetterCode(char letter) {
  // The control character fills the low byte: 'C' - 'A' + 1 gives 3, and Z gives 26.
  return static_cast<uint16_t>(GetAltCode(letter) | (letter - 'A' + 1));
}

std::string FunctionKeyName(uint16_t keyCode) {
  // A function key has no character, so a code with a non-zero low byte cannot be one.
  if ((keyCode & 0xFF) != 0) return {};
  const int scan = keyCode >> 8;
  for (const FunctionKeyRow& row : kFunctionKeyRows) {
    if (scan >= row.FirstScan && scan < row.FirstScan + kFunctionKeys) {
      // The row's first scan code stands for F1: 3D00h gives 3Dh - 3Bh + 1, so "F3", and 5500h
      // falls in the next row as "Shift+F2".
      return std::string(row.Prefix) + "F" + std::to_string(scan - row.FirstScan + 1);
    }
  }
  return {};
}

}  // namespace

std::string KeyName(uint16_t keyCode) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.KeyCode == keyCode) return std::string(key.Name);
  }
  // An empty name means no match here, and the search goes on.
  if (std::string name = FunctionKeyName(keyCode); !name.empty()) return name;
  if (const char c = GetAltChar(keyCode); c != 0) return std::string("Alt+") + c;
  for (const char letter : kLetters) {
    if (CtrlLetterCode(letter) == keyCode) return std::string("Ctrl+") + letter;
  }
  return {};
}

std::vector<uint16_t> NamedKeys() {
  std::vector<uint16_t> keys;
  for (const NamedKey& key : kNamedKeys) keys.push_back(key.KeyCode);
  for (const FunctionKeyRow& row : kFunctionKeyRows) {
    // The reverse of FunctionKeyName: the scan code goes in the high byte and the low byte stays
    // 0.
    for (int n = 0; n < kFunctionKeys; ++n)
      keys.push_back(static_cast<uint16_t>((row.FirstScan + n) << 8));
  }
  for (const char letter : kLetters) {
    keys.push_back(GetAltCode(letter));
    keys.push_back(CtrlLetterCode(letter));
  }
  return keys;
}
