#include "host/terminal/control_sequence.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

// Longer parameter strings are not keys or replies the host knows; they are dropped.
constexpr size_t kLongestSequence = 64;

constexpr uint8_t kRelease = 3;  // kitty event types: 1 press, 2 repeat, 3 release
constexpr uint8_t kRepeat = 2;

bool IsParameterByte(char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool IsIntermediateByte(char c) {
  return c >= 0x20 && c <= 0x2F;
}
// The bytes between a CSI and its final byte, parameter and intermediate bytes alike.
bool IsSequenceByte(char c) {
  return IsParameterByte(c) || IsIntermediateByte(c);
}
bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// Modifier bits of the xterm and kitty encoding: the parameter is 1 plus the bits, of which
// the host keeps Shift, Alt and Ctrl.
uint8_t ModifiersFrom(int parameter) {
  if (parameter < 1) return 0;
  return static_cast<uint8_t>((parameter - 1) &
                              (modifier::kShift | modifier::kAlt | modifier::kCtrl));
}

KeyAction ActionFrom(int event_type) {
  if (event_type == kRelease) return KeyAction::kRelease;
  if (event_type == kRepeat) return KeyAction::kRepeat;
  return KeyAction::kPress;
}

// Modifiers and event type travel in the second field: "1;5" is Ctrl, "1;1:3" a release.
KeyEvent WithModifiers(Key key, const ControlSequence& sequence) {
  KeyEvent event{key};
  event.modifiers = ModifiersFrom(sequence.Field(1, 0, 1));
  event.action = ActionFrom(sequence.Field(1, 1, 1));
  return event;
}

std::optional<Key> KeyForLetterFinal(char final) {
  switch (final) {
    case 'A':
      return Key::kUp;
    case 'B':
      return Key::kDown;
    case 'C':
      return Key::kRight;
    case 'D':
      return Key::kLeft;
    case 'E':
      return Key::kKeypad5;
    case 'F':
      return Key::kEnd;
    case 'H':
      return Key::kHome;
    case 'P':
      return Key::kF1;
    case 'Q':
      return Key::kF2;
    case 'R':
      return Key::kF3;
    case 'S':
      return Key::kF4;
    default:
      return std::nullopt;
  }
}

// ESC [ n ~ keys. The Linux console sends Shift+F1 to F8 as the numbers of F13 to F20.
struct TildeKey {
  int number;
  Key key;
  uint8_t modifiers;
};
constexpr std::array<TildeKey, 30> kTildeKeys{{
    {1, Key::kHome, 0},
    {2, Key::kInsert, 0},
    {3, Key::kDelete, 0},
    {4, Key::kEnd, 0},
    {5, Key::kPageUp, 0},
    {6, Key::kPageDown, 0},
    {7, Key::kHome, 0},
    {8, Key::kEnd, 0},
    {11, Key::kF1, 0},
    {12, Key::kF2, 0},
    {13, Key::kF3, 0},
    {14, Key::kF4, 0},
    {15, Key::kF5, 0},
    {17, Key::kF6, 0},
    {18, Key::kF7, 0},
    {19, Key::kF8, 0},
    {20, Key::kF9, 0},
    {21, Key::kF10, 0},
    {23, Key::kF11, 0},
    {24, Key::kF12, 0},
    {25, Key::kF1, modifier::kShift},
    {26, Key::kF2, modifier::kShift},
    {28, Key::kF3, modifier::kShift},
    {29, Key::kF4, modifier::kShift},
    {31, Key::kF5, modifier::kShift},
    {32, Key::kF6, modifier::kShift},
    {33, Key::kF7, modifier::kShift},
    {34, Key::kF8, modifier::kShift},
    {57, Key::kF11, 0},
    {58, Key::kF12, 0},
}};

std::optional<InputEvent> InterpretTilde(const ControlSequence& sequence) {
  const int number = sequence.Field(0);
  if (number == 27) {
    // xterm modifyOtherKeys: ESC [ 27 ; modifiers ; key ~
    auto event = KeyForKeyNumber(sequence.Field(2));
    if (!event) return std::nullopt;
    event->modifiers = ModifiersFrom(sequence.Field(1, 0, 1));
    return *event;
  }
  for (const TildeKey& entry : kTildeKeys) {
    if (entry.number != number) continue;
    KeyEvent event = WithModifiers(entry.key, sequence);
    event.modifiers |= entry.modifiers;
    return event;
  }
  return std::nullopt;
}

bool IsKeypadKey(Key key) {
  return key >= Key::kKeypad0 && key <= Key::kKeypadPlus;
}

// ESC [ key : shifted-key ; modifiers : event-type ; text u, from the kitty protocol and
// fixterms. The text, where the terminal sends it, is the character the key typed on the
// user's layout (AltGr combinations included); otherwise the shifted key tells it.
std::optional<InputEvent> InterpretKeyNumber(const ControlSequence& sequence) {
  auto event = KeyForKeyNumber(sequence.Field(0));
  if (!event) return std::nullopt;
  const KeyEvent modified = WithModifiers(event->key, sequence);
  event->modifiers = modified.modifiers;
  event->action = modified.action;
  const int text = sequence.Field(2, 0, -1);
  const bool types_text = text >= 0x20 && text != 0x7F;
  if (event->key != Key::kCharacter) {
    if (!IsKeypadKey(event->key)) return *event;
    // With Num Lock on the keypad types digits and operators: the character is what counts. Its
    // release comes without the text, and is matched to the press by the key's number.
    event->base = static_cast<char32_t>(sequence.Field(0));
    if (!types_text) return *event;
    event->key = Key::kCharacter;
  }
  const int shifted = sequence.Field(0, 1, -1);
  if (types_text) {
    event->character = static_cast<char32_t>(text);
  } else if ((event->modifiers & modifier::kShift) && shifted > 0) {
    event->character = static_cast<char32_t>(shifted);
  }
  return *event;
}

std::optional<InputEvent> InterpretSgrMouse(const ControlSequence& sequence) {
  const int code = sequence.Field(0);
  MouseEvent event;
  // A terminal reports a drag past its top or left edge as 0 (or less); the report still counts,
  // at the edge, so that a release there is never lost.
  event.column = std::max(sequence.Field(1, 0, 1) - 1, 0);
  event.row = std::max(sequence.Field(2, 0, 1) - 1, 0);
  const int button = code & 3;
  if (code & 64) {
    if (button > 1) return std::nullopt;  // horizontal wheel
    event.kind = MouseEvent::Kind::kWheel;
    event.wheel_steps = button == 0 ? -1 : 1;
    return event;
  }
  event.button = static_cast<MouseEvent::Button>(button);
  if (code & 32) {
    event.kind = MouseEvent::Kind::kMotion;
  } else {
    if (event.button == MouseEvent::Button::kNone) return std::nullopt;
    event.kind = sequence.final == 'M' ? MouseEvent::Kind::kPress : MouseEvent::Kind::kRelease;
  }
  return event;
}

std::optional<InputEvent> InterpretPrivate(const ControlSequence& sequence) {
  if (sequence.prefix == '<' && (sequence.final == 'M' || sequence.final == 'm')) {
    return InterpretSgrMouse(sequence);
  }
  if (sequence.prefix == '?' && sequence.final == 'c') {
    return ReplyEvent{ReplyEvent::Kind::kDeviceAttributes};
  }
  if (sequence.prefix == '?' && sequence.final == 'u') {
    return ReplyEvent{ReplyEvent::Kind::kKeyboardFlags, sequence.Field(0)};
  }
  // DECRPM, CSI ? mode ; state $ y: the state is 0 for a mode the terminal does not know, 1 or
  // 2 for one set or reset, 3 or 4 for one fixed so.
  if (sequence.prefix == '?' && sequence.final == 'y') {
    return ReplyEvent{ReplyEvent::Kind::kModeReport, sequence.Field(1), sequence.Field(0)};
  }
  return ReplyEvent{ReplyEvent::Kind::kOther};
}

}  // namespace

int ControlSequence::Field(size_t index, size_t sub, int fallback) const {
  const int value = fields.At(index, sub);
  return value < 0 ? fallback : value;
}

ParsedSequence ParseCsi(std::string_view bytes) {
  ParsedSequence parsed;
  size_t i = 0;
  if (i < bytes.size() &&
      (bytes[i] == '<' || bytes[i] == '=' || bytes[i] == '>' || bytes[i] == '?')) {
    parsed.sequence.prefix = bytes[i++];
  }
  // Reading stops at the longest sequence the host knows: whatever comes later, the sequence is
  // dropped, and its rest is skipped as it comes.
  const size_t end = std::min(bytes.size(), kLongestSequence);
  const size_t parameters_start = i;
  while (i < end && IsParameterByte(bytes[i])) ++i;
  const size_t parameters_end = i;
  while (i < end && IsIntermediateByte(bytes[i])) ++i;
  // A parameter byte after an intermediate byte is out of order: the sequence is malformed, but
  // it still runs to its final byte, so that none of it is taken for keys.
  const bool malformed = i < end && IsParameterByte(bytes[i]);
  while (i < end && IsSequenceByte(bytes[i])) ++i;
  parsed.length = i;
  if (i == kLongestSequence) parsed.status = ParsedSequence::Status::kOverlong;
  if (i == bytes.size() || i == kLongestSequence) return parsed;
  if (!IsFinalByte(bytes[i])) {
    parsed.status = ParsedSequence::Status::kBroken;
    return parsed;
  }
  parsed.status =
      malformed ? ParsedSequence::Status::kMalformed : ParsedSequence::Status::kComplete;
  parsed.length = i + 1;
  parsed.sequence.final = bytes[i];
  parsed.sequence.fields =
      SequenceFields::Split(bytes.substr(parameters_start, parameters_end - parameters_start));
  return parsed;
}

std::optional<InputEvent> InterpretCsi(const ControlSequence& sequence) {
  if (sequence.prefix != 0) return InterpretPrivate(sequence);
  const char final = sequence.final;
  if (final == 'I' || final == 'O') return FocusEvent{final == 'I'};
  if (final == 'Z') return KeyEvent{Key::kTab, 0, modifier::kShift};
  if (final == 'u') return InterpretKeyNumber(sequence);
  if (final == '~') return InterpretTilde(sequence);
  // A cursor position report has the same form as F3 with modifiers; the host never asks for
  // one in row 1, so only row 1 reads as the key.
  if (final == 'R' && sequence.fields.size() >= 2 && sequence.Field(0, 0, 1) != 1) {
    return ReplyEvent{ReplyEvent::Kind::kCursorPosition};
  }
  if (auto key = KeyForLetterFinal(final)) return WithModifiers(*key, sequence);
  return std::nullopt;
}

std::optional<InputEvent> InterpretSs3(const ControlSequence& sequence) {
  switch (sequence.final) {
    case 'M':
      return KeyEvent{Key::kKeypadEnter};
    case 'j':
      return KeyEvent{Key::kKeypadMultiply};
    case 'k':
      return KeyEvent{Key::kKeypadPlus};
    case 'm':
      return KeyEvent{Key::kKeypadMinus};
    case 'o':
      return KeyEvent{Key::kKeypadDivide};
    case 'n':
      return KeyEvent{Key::kKeypadDecimal};
    default:
      break;
  }
  if (sequence.final >= 'p' && sequence.final <= 'y') {
    return KeyEvent{static_cast<Key>(static_cast<int>(Key::kKeypad0) + (sequence.final - 'p'))};
  }
  auto key = KeyForLetterFinal(sequence.final);
  if (!key) return std::nullopt;
  // Old xterms put the modifier parameter right after the O: ESC O 5 P is Ctrl+F1.
  KeyEvent event{*key};
  event.modifiers = ModifiersFrom(sequence.Field(0, 0, 1));
  return event;
}

}  // namespace host
