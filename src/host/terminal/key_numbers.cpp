#include <array>

#include "host/terminal/control_sequence.h"

namespace host {

namespace {

// The kitty keyboard protocol numbers keys that type no character in Unicode's private use
// area.
struct NumberedKey {
  int number;
  Key key;
};
constexpr std::array<NumberedKey, 43> kNumberedKeys{{
    {9, Key::kTab},
    {13, Key::kEnter},
    {27, Key::kEscape},
    {127, Key::kBackspace},
    {8, Key::kBackspace},
    {57358, Key::kCapsLock},
    {57359, Key::kScrollLock},
    {57360, Key::kNumLock},
    {57361, Key::kPrintScreen},
    {57362, Key::kPause},
    {57399, Key::kKeypad0},
    {57400, Key::kKeypad1},
    {57401, Key::kKeypad2},
    {57402, Key::kKeypad3},
    {57403, Key::kKeypad4},
    {57404, Key::kKeypad5},
    {57405, Key::kKeypad6},
    {57406, Key::kKeypad7},
    {57407, Key::kKeypad8},
    {57408, Key::kKeypad9},
    {57409, Key::kKeypadDecimal},
    {57410, Key::kKeypadDivide},
    {57411, Key::kKeypadMultiply},
    {57412, Key::kKeypadMinus},
    {57413, Key::kKeypadPlus},
    {57414, Key::kKeypadEnter},
    // The keypad's cursor keys share the keys of the digits, as on a PC with Num Lock off.
    {57417, Key::kKeypad4},
    {57418, Key::kKeypad6},
    {57419, Key::kKeypad8},
    {57420, Key::kKeypad2},
    {57421, Key::kKeypad9},
    {57422, Key::kKeypad3},
    {57423, Key::kKeypad7},
    {57424, Key::kKeypad1},
    {57425, Key::kKeypad0},
    {57426, Key::kKeypadDecimal},
    {57427, Key::kKeypad5},
    {57441, Key::kLeftShift},
    {57442, Key::kLeftCtrl},
    {57443, Key::kLeftAlt},
    {57447, Key::kRightShift},
    {57448, Key::kRightCtrl},
    {57449, Key::kRightAlt},
}};

// Surrogates type nothing, and from the private use area on the protocol numbers its own keys.
constexpr int kFirstNonCharacter = 0xD800;

}  // namespace

std::optional<KeyEvent> KeyForKeyNumber(int number) {
  for (const NumberedKey& entry : kNumberedKeys) {
    if (entry.number == number) return KeyEvent{entry.key};
  }
  const bool types_character = number >= 0x20 && number != 0x7F && number < kFirstNonCharacter;
  if (!types_character) return std::nullopt;
  const auto character = static_cast<char32_t>(number);
  return KeyEvent{Key::kCharacter, character, 0, KeyAction::kPress, character};
}

}  // namespace host
