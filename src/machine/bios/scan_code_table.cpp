#include "machine/bios/scan_code_table.h"

#include <array>

namespace pc {

namespace {

constexpr uint16_t kNoKey = 0x0000;
constexpr uint8_t kFillIn = 0xF0;
constexpr uint8_t kGreyCharacter = 0xE0;
constexpr uint8_t kHighestStandardScanCode = 0x84;  // Ctrl+PgUp, the last code of the AT BIOS

constexpr uint16_t Code(uint8_t scan, uint8_t character) {
  return static_cast<uint16_t>((scan << 8) | character);
}

// A key of the main block (and the keypad's operator keys): the codes without modifier, with
// Shift, with Ctrl and with Alt. Caps Lock swaps the plain and the shifted code of letters.
struct KeyRow {
  uint8_t make;
  uint16_t plain, shift, ctrl, alt;
  bool letter = false;
};

constexpr KeyRow Letter(uint8_t make, char lower) {
  const auto character = static_cast<uint8_t>(lower);
  return {make,
          Code(make, character),
          Code(make, static_cast<uint8_t>(character - 0x20)),
          Code(make, static_cast<uint8_t>(character - 0x60)),  // Ctrl+A is 01h
          Code(make, 0x00),
          true};
}

constexpr std::array kMainKeys{
    KeyRow{0x01, 0x011B, 0x011B, 0x011B, 0x01F0},  // Esc
    KeyRow{0x02, 0x0231, 0x0221, kNoKey, 0x7800},  // 1 !
    KeyRow{0x03, 0x0332, 0x0340, 0x0300, 0x7900},  // 2 @ (Ctrl: NUL)
    KeyRow{0x04, 0x0433, 0x0423, kNoKey, 0x7A00},  // 3 #
    KeyRow{0x05, 0x0534, 0x0524, kNoKey, 0x7B00},  // 4 $
    KeyRow{0x06, 0x0635, 0x0625, kNoKey, 0x7C00},  // 5 %
    KeyRow{0x07, 0x0736, 0x075E, 0x071E, 0x7D00},  // 6 ^ (Ctrl: RS)
    KeyRow{0x08, 0x0837, 0x0826, kNoKey, 0x7E00},  // 7 &
    KeyRow{0x09, 0x0938, 0x092A, kNoKey, 0x7F00},  // 8 *
    KeyRow{0x0A, 0x0A39, 0x0A28, kNoKey, 0x8000},  // 9 (
    KeyRow{0x0B, 0x0B30, 0x0B29, kNoKey, 0x8100},  // 0 )
    KeyRow{0x0C, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // - _ (Ctrl: US)
    KeyRow{0x0D, 0x0D3D, 0x0D2B, kNoKey, 0x8300},  // = +
    KeyRow{0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0EF0},  // Backspace (Ctrl: DEL)
    KeyRow{0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    Letter(0x10, 'q'),
    Letter(0x11, 'w'),
    Letter(0x12, 'e'),
    Letter(0x13, 'r'),
    Letter(0x14, 't'),
    Letter(0x15, 'y'),
    Letter(0x16, 'u'),
    Letter(0x17, 'i'),
    Letter(0x18, 'o'),
    Letter(0x19, 'p'),
    KeyRow{0x1A, 0x1A5B, 0x1A7B, 0x1A1B, 0x1AF0},  // [ {
    KeyRow{0x1B, 0x1B5D, 0x1B7D, 0x1B1D, 0x1BF0},  // ] }
    KeyRow{0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1CF0},  // Enter (Ctrl: LF)
    Letter(0x1E, 'a'),
    Letter(0x1F, 's'),
    Letter(0x20, 'd'),
    Letter(0x21, 'f'),
    Letter(0x22, 'g'),
    Letter(0x23, 'h'),
    Letter(0x24, 'j'),
    Letter(0x25, 'k'),
    Letter(0x26, 'l'),
    KeyRow{0x27, 0x273B, 0x273A, kNoKey, 0x27F0},  // ; :
    KeyRow{0x28, 0x2827, 0x2822, kNoKey, 0x28F0},  // ' "
    KeyRow{0x29, 0x2960, 0x297E, kNoKey, 0x29F0},  // ` ~
    KeyRow{0x2B, 0x2B5C, 0x2B7C, 0x2B1C, 0x2BF0},  // \ |
    Letter(0x2C, 'z'),
    Letter(0x2D, 'x'),
    Letter(0x2E, 'c'),
    Letter(0x2F, 'v'),
    Letter(0x30, 'b'),
    Letter(0x31, 'n'),
    Letter(0x32, 'm'),
    KeyRow{0x33, 0x332C, 0x333C, kNoKey, 0x33F0},  // , <
    KeyRow{0x34, 0x342E, 0x343E, kNoKey, 0x34F0},  // . >
    KeyRow{0x35, 0x352F, 0x353F, kNoKey, 0x35F0},  // / ?
    KeyRow{0x37, 0x372A, 0x372A, 0x9600, 0x37F0},  // keypad *
    KeyRow{0x39, 0x3920, 0x3920, 0x3920, 0x3920},  // Space: the same code in every state
    KeyRow{0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4AF0},  // keypad -
    KeyRow{0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4EF0},  // keypad +
};

// The grey keys that have no twin on the keypad's cursor block: their scan code byte is E0h.
constexpr std::array kGreyOnlyKeys{
    KeyRow{0x35, 0xE02F, 0xE02F, 0x9500, 0xA400},  // grey /
    KeyRow{0x1C, 0xE00D, 0xE00D, 0xE00A, 0xA600},  // grey Enter
};

// The keypad's cursor block and its grey twins. Without E0 the keys give digits when Num Lock
// or Shift (not both) is in force; Alt with them enters a character code (see KeypadDigit).
struct KeypadRow {
  uint8_t make;
  char digit;
  uint8_t ctrl_scan;      // with Ctrl, keypad and grey alike
  uint8_t grey_alt_scan;  // the grey key with Alt; 0: no grey twin
};

constexpr std::array kKeypadKeys{
    KeypadRow{0x47, '7', 0x77, 0x97},  // Home
    KeypadRow{0x48, '8', 0x8D, 0x98},  // Up
    KeypadRow{0x49, '9', 0x84, 0x99},  // PgUp
    KeypadRow{0x4B, '4', 0x73, 0x9B},  // Left
    KeypadRow{0x4C, '5', 0x8F, 0x00},  // the centre key
    KeypadRow{0x4D, '6', 0x74, 0x9D},  // Right
    KeypadRow{0x4F, '1', 0x75, 0x9F},  // End
    KeypadRow{0x50, '2', 0x91, 0xA0},  // Down
    KeypadRow{0x51, '3', 0x76, 0xA1},  // PgDn
    KeypadRow{0x52, '0', 0x92, 0xA2},  // Ins
    KeypadRow{0x53, '.', 0x93, 0xA3},  // Del
};

template <size_t N>
const KeyRow* FindKey(const std::array<KeyRow, N>& rows, uint8_t make) {
  for (const auto& row : rows) {
    if (row.make == make) return &row;
  }
  return nullptr;
}

const KeypadRow* FindKeypadKey(uint8_t make) {
  for (const auto& row : kKeypadKeys) {
    if (row.make == make) return &row;
  }
  return nullptr;
}

std::optional<uint16_t> Present(uint16_t code) {
  if (code == kNoKey) return std::nullopt;
  return code;
}

// Alt wins over Ctrl, and Ctrl over Shift, as in the BIOS's own order of tests.
std::optional<uint16_t> FromRow(const KeyRow& row, const ShiftState& state) {
  if (state.alt) return Present(row.alt);
  if (state.ctrl) return Present(row.ctrl);
  const bool shifted = row.letter ? state.shift != state.caps_lock : state.shift;
  return shifted ? row.shift : row.plain;
}

std::optional<uint16_t> FromKeypadRow(const KeypadRow& row, bool grey, const ShiftState& state) {
  if (grey) {
    if (row.grey_alt_scan == 0) return std::nullopt;
    if (state.alt) return Code(row.grey_alt_scan, 0x00);
    return Code(state.ctrl ? row.ctrl_scan : row.make, kGreyCharacter);
  }
  if (state.alt) return std::nullopt;
  if (state.ctrl) return Code(row.ctrl_scan, 0x00);
  if (state.num_lock != state.shift) return Code(row.make, static_cast<uint8_t>(row.digit));
  // The centre key has no cursor function; only the enhanced service reports it.
  return Code(row.make, row.make == 0x4C ? kFillIn : 0x00);
}

// F1-F10 run in four blocks of ten scan codes (plain, Shift, Ctrl, Alt); F11 and F12 in pairs.
std::optional<uint16_t> FromFunctionKey(uint8_t make, const ShiftState& state) {
  const auto pick = [&state](uint8_t plain, uint8_t shift, uint8_t ctrl, uint8_t alt) {
    return state.alt ? alt : state.ctrl ? ctrl : state.shift ? shift : plain;
  };
  if (make >= 0x3B && make <= 0x44) {
    return Code(static_cast<uint8_t>(pick(0x3B, 0x54, 0x5E, 0x68) + make - 0x3B), 0x00);
  }
  if (make == 0x57 || make == 0x58) {
    return Code(static_cast<uint8_t>(pick(0x85, 0x87, 0x89, 0x8B) + make - 0x57), 0x00);
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint16_t> StoredKeyCode(uint8_t make_code, bool grey, const ShiftState& state) {
  if (const KeypadRow* row = FindKeypadKey(make_code)) return FromKeypadRow(*row, grey, state);
  if (grey) {
    const KeyRow* row = FindKey(kGreyOnlyKeys, make_code);
    return row ? FromRow(*row, state) : std::nullopt;
  }
  if (const KeyRow* row = FindKey(kMainKeys, make_code)) return FromRow(*row, state);
  return FromFunctionKey(make_code, state);
}

std::optional<uint8_t> KeypadDigit(uint8_t make_code) {
  const KeypadRow* row = FindKeypadKey(make_code);
  if (row == nullptr || row->digit < '0' || row->digit > '9') return std::nullopt;
  return static_cast<uint8_t>(row->digit - '0');
}

std::optional<uint16_t> StandardServiceKeyCode(uint16_t stored) {
  auto scan = static_cast<uint8_t>(stored >> 8);
  auto character = static_cast<uint8_t>(stored & 0xFF);
  // A scan code of 0 is a character entered with Alt and the keypad: whatever its value, it is
  // returned as it is.
  if (scan == 0) return stored;
  if (scan == kGreyCharacter) scan = (character == '\r' || character == '\n') ? 0x1C : 0x35;
  if (scan > kHighestStandardScanCode || character == kFillIn) return std::nullopt;
  if (character == kGreyCharacter) character = 0x00;
  return Code(scan, character);
}

uint16_t EnhancedServiceKeyCode(uint16_t stored) {
  const bool fill_in = (stored & 0xFF) == kFillIn && (stored >> 8) != 0;
  return fill_in ? static_cast<uint16_t>(stored & 0xFF00) : stored;
}

}  // namespace pc
