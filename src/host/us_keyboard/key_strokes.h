#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace host {

// The make and break scan codes a US keyboard sends for the key that the BIOS reports as
// `bios_key_code` (scan code high, character low): the modifiers it needs are made before the
// key and broken after it, and grey keys carry the E0 prefix. Also takes the framework's own
// codes for Alt+Space, Ctrl/Shift+Ins and Ctrl/Shift+Del (0200h, 0400h-0700h). Nothing for a
// code no key produces.
[[nodiscard]] std::optional<std::vector<uint8_t>> KeyStrokesFor(uint16_t bios_key_code);

// The key code the BIOS gives for a character typed on a US keyboard (letters, digits,
// punctuation, space, and Enter, Tab, Esc and Backspace as their control characters); nothing
// for a character that is not on the keyboard.
[[nodiscard]] std::optional<uint16_t> KeyCodeForCharacter(char character);

}  // namespace host
