#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace host {

// The keys a terminal reports, as a PC keyboard has them.
enum class Key : uint8_t {
  kCharacter,  // a key that types `KeyEvent::character`
  kEscape,
  kEnter,
  kTab,
  kBackspace,
  kInsert,
  kDelete,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kUp,
  kDown,
  kLeft,
  kRight,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kKeypad0,
  kKeypad1,
  kKeypad2,
  kKeypad3,
  kKeypad4,
  kKeypad5,
  kKeypad6,
  kKeypad7,
  kKeypad8,
  kKeypad9,
  kKeypadDecimal,
  kKeypadDivide,
  kKeypadMultiply,
  kKeypadMinus,
  kKeypadPlus,
  kKeypadEnter,
  kLeftShift,
  kRightShift,
  kLeftCtrl,
  kRightCtrl,
  kLeftAlt,
  kRightAlt,
  kCapsLock,
  kNumLock,
  kScrollLock,
  kPrintScreen,
  kPause,
};

namespace modifier {
inline constexpr uint8_t kShift = 0x01;
inline constexpr uint8_t kAlt = 0x02;
inline constexpr uint8_t kCtrl = 0x04;
}  // namespace modifier

enum class KeyAction : uint8_t { kPress, kRepeat, kRelease };

struct KeyEvent {
  Key key = Key::kCharacter;
  char32_t character = 0;  // for Key::kCharacter: the character as typed
  uint8_t modifiers = 0;   // modifier:: bits held with the key
  KeyAction action = KeyAction::kPress;
  // For a key the terminal numbers (kitty protocol, fixterms): the key's own number, its
  // unshifted character for a character key, which its release reports too; 0 elsewhere.
  char32_t base = 0;
  bool operator==(const KeyEvent&) const = default;
};

struct MouseEvent {
  enum class Kind : uint8_t { kPress, kRelease, kMotion, kWheel };
  enum class Button : uint8_t { kLeft, kMiddle, kRight, kNone };
  Kind kind = Kind::kMotion;
  Button button = Button::kNone;
  int column = 0;  // zero-based
  int row = 0;
  int wheel_steps = 0;  // positive towards the user (scrolling down)
  bool operator==(const MouseEvent&) const = default;
};

// Text the user pasted, between the terminal's bracketed-paste markers; never interpreted as
// sequences.
struct PasteEvent {
  std::string text;
  bool operator==(const PasteEvent&) const = default;
};

struct FocusEvent {
  bool focused = true;
  bool operator==(const FocusEvent&) const = default;
};

// The terminal's answer to one of the host's own queries.
struct ReplyEvent {
  enum class Kind : uint8_t {
    kDeviceAttributes,
    kKeyboardFlags,
    kCursorPosition,
    kModeReport,  // DECRPM: whether a private mode is known and set
    kOther
  };
  Kind kind = Kind::kOther;
  int value = 0;  // the flags of a keyboard-protocol reply; a mode report's state
  int mode = 0;   // the private mode a mode report is about
  bool operator==(const ReplyEvent&) const = default;
};

using InputEvent = std::variant<KeyEvent, MouseEvent, PasteEvent, FocusEvent, ReplyEvent>;

}  // namespace host
