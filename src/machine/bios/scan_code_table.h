#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// The shift keys and lock toggles in force when a key goes down.
struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
  bool num_lock = false;
};

// The key code (scan code high, character low) a PC/AT BIOS with an enhanced keyboard stores in
// its buffer for a key's make code; `grey` is a key sent after the E0 prefix. Nothing when the
// combination gives no key. Enhanced-only keys are stored as the enhanced INT 16h service
// returns them, except those whose scan code an older BIOS also used: they carry the fill-in
// character F0h, which tells the standard service to drop them.
std::optional<uint16_t> StoredKeyCode(uint8_t make_code, bool grey, const ShiftState& state);

// The digit of a numeric keypad key (sent without E0), with which Alt + digits enter a
// character code.
std::optional<uint8_t> KeypadDigit(uint8_t make_code);

// A stored key code as INT 16h 00h/01h return it; nothing for a key they drop (F11, F12 and the
// other enhanced-only keys). Grey keys lose their E0 character byte.
std::optional<uint16_t> StandardServiceKeyCode(uint16_t stored);

// A stored key code as INT 16h 10h/11h return it.
uint16_t EnhancedServiceKeyCode(uint16_t stored);

}  // namespace pc
