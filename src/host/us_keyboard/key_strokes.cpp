/*
 * Turns BIOS key codes into the scan codes of a key press and release, and characters into BIOS
 * key codes. KeyStrokesFor has StrokeFor resolve a code to a Stroke, which is a key, at most one
 * modifier and the grey flag, and then spells that out as bytes. StrokeFor picks the lookup by the
 * code's low byte: zero goes to ExtendedStroke, E0h to the grey keys, the rest to control and
 * character keys. Both directions share CharacterStroke and its tables, so a code made by
 * KeyCodeForCharacter is one that KeyStrokesFor accepts.
 */
#include "host/us_keyboard/key_strokes.h"

#include <array>
#include <optional>
#include <string_view>

namespace host {

namespace {

constexpr uint8_t kLeftShiftCode = 0x2A;
constexpr uint8_t kCtrlCode = 0x1D;
constexpr uint8_t kAltCode = 0x38;
// Set on a make code to form the break code: 1Eh becomes 9Eh.
constexpr uint8_t kBreak = 0x80;
constexpr uint8_t kGreyPrefix = 0xE0;

enum class Modifier : uint8_t { kNone, kShift, kCtrl, kAlt };

struct Stroke {
  uint8_t scan_code;
  Modifier modifier = Modifier::kNone;
  bool grey = false;
};

// Characters of the US layout: the unshifted and the shifted character of each key.
struct CharacterKey {
  uint8_t scan_code;
  char plain;
  char shifted;
};
// Each character stands here once, so the search order does not matter. Space is not here but
// among the control keys.
constexpr std::array<CharacterKey, 47> kCharacterKeys{{
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

// Keys whose character is a control code: Esc, Backspace, Tab, Enter, Space.
struct ControlKey {
  uint8_t scan_code;
  uint8_t character;
};
constexpr std::array<ControlKey, 5> kControlKeys{
    {{0x01, 0x1B}, {0x0E, 0x08}, {0x0F, 0x09}, {0x1C, 0x0D}, {0x39, 0x20}}};

// The grey cursor block: the plain BIOS scan code and the one reported with Ctrl held.
struct GreyKey {
  uint8_t scan_code;
  uint8_t with_ctrl;
};
// The Ctrl codes lie outside the function key ranges: 84h and 8Dh sit on either side of the F11
// and F12 run, 85h to 8Ch.
constexpr std::array<GreyKey, 10> kGreyKeys{{{0x47, 0x77},
                                             {0x48, 0x8D},
                                             {0x49, 0x84},
                                             {0x4B, 0x73},
                                             {0x4D, 0x74},
                                             {0x4F, 0x75},
                                             {0x50, 0x91},
                                             {0x51, 0x76},
                                             {0x52, 0x92},
                                             {0x53, 0x93}}};

std::optional<Stroke> CharacterStroke(uint8_t character) {
  for (const auto& key : kControlKeys) {
    if (key.character == character) return Stroke{key.scan_code};
  }
  for (const auto& key : kCharacterKeys) {
    if (static_cast<uint8_t>(key.plain) == character) return Stroke{key.scan_code};
    if (static_cast<uint8_t>(key.shifted) == character)
      return Stroke{key.scan_code, Modifier::kShift};
  }
  return std::nullopt;
}

// The three letter rows, Q to P, A to L and Z to M. The gaps between them hold punctuation, Enter,
// Ctrl and Shift, which must not pass as letters.
bool IsLetterScanCode(uint8_t scan_code) {
  return (scan_code >= 0x10 && scan_code <= 0x19) || (scan_code >= 0x1E && scan_code <= 0x26) ||
         (scan_code >= 0x2C && scan_code <= 0x32);
}

std::optional<Stroke> FunctionKeyStroke(uint8_t scan) {
  struct Range {
    uint8_t first;
    Modifier modifier;
  };
  // F1-F10 plain, then Shift, Ctrl and Alt, each a run of ten BIOS scan codes.
  constexpr std::array<Range, 4> kRanges{{{0x3B, Modifier::kNone},
                                          {0x54, Modifier::kShift},
                                          {0x5E, Modifier::kCtrl},
                                          {0x68, Modifier::kAlt}}};
  for (const auto& range : kRanges) {
    if (scan >= range.first && scan < range.first + 10) {
      // Scan 56h is the third of the Shift run: 3Bh + 56h - 54h = 3Dh, so Shift+F3.
      return Stroke{static_cast<uint8_t>(0x3B + scan - range.first), range.modifier};
    }
  }
  // F11 and F12: 85h/86h, then pairs for Shift, Ctrl and Alt.
  if (scan >= 0x85 && scan <= 0x8C) {
    constexpr std::array<Modifier, 4> kModifiers{Modifier::kNone, Modifier::kShift, Modifier::kCtrl,
                                                 Modifier::kAlt};
    const int index = scan - 0x85;
    // Even offsets are F11 and odd ones F12, while the pair's number picks the modifier: 8Ah has
    // index 5, which gives 58h with kModifiers[2], Ctrl+F12.
    return Stroke{static_cast<uint8_t>(0x57 + index % 2), kModifiers[index / 2]};
  }
  return std::nullopt;
}

// Resolves codes whose character byte is zero, where the scan byte alone tells key and modifier.
// The sets tested here do not overlap, so their order is free; a new code must keep clear of the
// others or it will be shadowed by an earlier test.
std::optional<Stroke> ExtendedStroke(uint8_t scan) {
  if (auto stroke = FunctionKeyStroke(scan)) return stroke;
  for (const auto& key : kGreyKeys) {
    if (key.scan_code == scan) return Stroke{scan, Modifier::kNone, true};
    if (key.with_ctrl == scan) return Stroke{key.scan_code, Modifier::kCtrl, true};
  }
  if (IsLetterScanCode(scan)) return Stroke{scan, Modifier::kAlt};
  // Alt with the digit row, whose codes are the keys' own scan codes plus 76h: 78h gives 02h, the
  // 1 key, and 83h gives 0Dh, the = key.
  if (scan >= 0x78 && scan <= 0x83)
    return Stroke{static_cast<uint8_t>(scan - 0x76), Modifier::kAlt};
  switch (scan) {
    case 0x0F:
      return Stroke{0x0F, Modifier::kShift};  // Shift+Tab
    case 0x02:
      return Stroke{0x39, Modifier::kAlt};  // the framework's Alt+Space
    case 0x04:
      return Stroke{0x52, Modifier::kCtrl, true};  // Ctrl+Ins
    case 0x05:
      return Stroke{0x52, Modifier::kShift, true};  // Shift+Ins
    case 0x06:
      return Stroke{0x53, Modifier::kCtrl, true};  // Ctrl+Del
    case 0x07:
      return Stroke{0x53, Modifier::kShift, true};  // Shift+Del
    default:
      return std::nullopt;
  }
}

std::optional<Stroke> StrokeFor(uint16_t key_code) {
  const uint8_t scan = static_cast<uint8_t>(key_code >> 8);
  const uint8_t character = static_cast<uint8_t>(key_code & 0xFF);
  if (character == 0x00) return ExtendedStroke(scan);
  // Here E0h is the character byte that marks a grey key, so 4BE0h and 4B00h give the same stroke.
  // A scan code outside the grey block yields nothing.
  if (character == kGreyPrefix) {
    for (const auto& key : kGreyKeys) {
      if (key.scan_code == scan) return Stroke{scan, Modifier::kNone, true};
      if (key.with_ctrl == scan) return Stroke{key.scan_code, Modifier::kCtrl, true};
    }
    return std::nullopt;
  }
  // Backspace, Tab and Enter also have characters in this range (08h, 09h, 0Dh). The scan code
  // tells them apart: 1C0Dh is not on a letter key and goes on to CharacterStroke as plain Enter,
  // while 1E01h is Ctrl+A.
  if (character >= 0x01 && character <= 0x1A && IsLetterScanCode(scan)) {
    return Stroke{scan, Modifier::kCtrl};  // Ctrl+letter
  }
  // Ctrl+Enter, and below it Ctrl+Backspace, have characters that are in neither table, so they
  // need tests of their own.
  if (key_code == 0x1C0A) return Stroke{0x1C, Modifier::kCtrl};
  if (key_code == 0x0E7F) return Stroke{0x0E, Modifier::kCtrl};
  auto stroke = CharacterStroke(character);
  // The character alone would find a key, but the scan code must name the same one: 1E61h is the A
  // key, while 4E2Bh is refused because the table has '+' on 0Dh.
  if (stroke && stroke->scan_code == scan) return stroke;
  return std::nullopt;
}

uint8_t ModifierScanCode(Modifier modifier) {
  switch (modifier) {
    case Modifier::kShift:
      return kLeftShiftCode;
    case Modifier::kCtrl:
      return kCtrlCode;
    case Modifier::kAlt:
      return kAltCode;
    case Modifier::kNone:
      break;
  }
  // Zero stands for no modifier key; KeyStrokesFor then sends neither its make nor its break.
  return 0;
}

}  // namespace

// The modifier encloses the key, and a grey key has the prefix before both its make and its break.
// 1E41h, a capital A, gives 2A 1E 9E AA; 7300h, Ctrl with grey 4Bh, gives 1D E0 4B E0 CB 9D.
std::optional<std::vector<uint8_t>> KeyStrokesFor(uint16_t bios_key_code) {
  const auto stroke = StrokeFor(bios_key_code);
  if (!stroke) return std::nullopt;
  std::vector<uint8_t> codes;
  const uint8_t modifier = ModifierScanCode(stroke->modifier);
  if (modifier != 0) codes.push_back(modifier);
  if (stroke->grey) codes.push_back(kGreyPrefix);
  codes.push_back(stroke->scan_code);
  if (stroke->grey) codes.push_back(kGreyPrefix);
  codes.push_back(static_cast<uint8_t>(stroke->scan_code | kBreak));
  if (modifier != 0) codes.push_back(static_cast<uint8_t>(modifier | kBreak));
  return codes;
}

std::optional<uint16_t> KeyCodeForCharacter(char character) {
  const auto stroke = CharacterStroke(static_cast<uint8_t>(character));
  if (!stroke) return std::nullopt;
  // The modifier is dropped, since the character already tells it: 'a' gives 1E61h and 'A' gives
  // 1E41h. Enter must come as 0Dh; a line feed is in neither table and gives nothing.
  return static_cast<uint16_t>((stroke->scan_code << 8) | static_cast<uint8_t>(character));
}

}  // namespace host
