#include "host/terminal/input_step.h"

#include <algorithm>

#include "host/terminal/control_sequence.h"
#include "host/terminal/cp437.h"

namespace host {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteStart = "\x1b[200~";

using Step = InputStep;

Step Incomplete() {
  return {false, 0, std::nullopt};
}
Step Dropped(size_t length) {
  return {true, length, std::nullopt};
}
Step Decoded(size_t length, InputEvent event) {
  return {true, length, std::move(event)};
}
Step Opening(size_t length, Opened opened) {
  return {true, length, std::nullopt, opened};
}

KeyEvent CtrlWith(char32_t character) {
  return {Key::kCharacter, character, modifier::kCtrl};
}

// Control bytes: Ctrl with a letter sends the letter's code minus 0x40, Enter, Tab and
// Backspace their own codes; terminals send Backspace as DEL (or BS).
KeyEvent ControlKey(uint8_t byte) {
  switch (byte) {
    case 0x00:
      return CtrlWith(U' ');
    case 0x08:
      return {Key::kBackspace};
    case 0x09:
      return {Key::kTab};
    case 0x0D:
      return {Key::kEnter};
    case 0x1B:
      return {Key::kEscape};
    case 0x1C:
      return CtrlWith(U'\\');
    case 0x1D:
      return CtrlWith(U']');
    case 0x1E:
      return CtrlWith(U'6');
    case 0x1F:
      return CtrlWith(U'-');
    case 0x7F:
      return {Key::kBackspace};
    default:
      return CtrlWith(static_cast<char32_t>(U'a' + byte - 1));
  }
}

bool IsControl(uint8_t byte) {
  return byte < 0x20 || byte == 0x7F;
}

Step DecodeCharacter(std::string_view bytes) {
  const auto byte = static_cast<uint8_t>(bytes[0]);
  if (IsControl(byte)) return Decoded(1, ControlKey(byte));
  char32_t character = 0;
  const int length = DecodeUtf8(bytes, character);
  if (length == 0) return Incomplete();
  if (length < 0) return Dropped(1);
  return Decoded(static_cast<size_t>(length), KeyEvent{Key::kCharacter, character});
}

// X10 mouse report: ESC [ M and three bytes, each 32 more than the value, so never a control
// byte: one breaks the report off (the Esc of the next sequence, say).
Step DecodeX10Mouse(std::string_view bytes) {
  constexpr size_t kLength = 6;
  for (size_t i = 3; i < kLength && i < bytes.size(); ++i) {
    if (static_cast<uint8_t>(bytes[i]) < 0x20) return Dropped(i);
  }
  if (bytes.size() < kLength) return Incomplete();
  const int code = static_cast<uint8_t>(bytes[3]) - 32;
  MouseEvent event;
  // A blank (32) stands for the cell left of or above the screen: the report counts at its edge.
  event.column = std::max(static_cast<uint8_t>(bytes[4]) - 33, 0);
  event.row = std::max(static_cast<uint8_t>(bytes[5]) - 33, 0);
  const int button = code & 3;
  if (code & 64) {
    event.kind = MouseEvent::Kind::kWheel;
    event.wheel_steps = button == 0 ? -1 : 1;
  } else if (code & 32) {
    event.kind = MouseEvent::Kind::kMotion;
    event.button = static_cast<MouseEvent::Button>(button);
  } else {
    event.kind = button == 3 ? MouseEvent::Kind::kRelease : MouseEvent::Kind::kPress;
    event.button = static_cast<MouseEvent::Button>(button);
  }
  return Decoded(kLength, event);
}

// The Linux console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
Step DecodeLinuxFunctionKey(std::string_view bytes) {
  if (bytes.size() < 4) return Incomplete();
  const char letter = bytes[3];
  if (letter < 0x40 || letter > 0x7E) return Dropped(3);
  if (letter < 'A' || letter > 'E') return Dropped(4);
  return Decoded(4, KeyEvent{static_cast<Key>(static_cast<int>(Key::kF1) + (letter - 'A'))});
}

Step DecodeCsi(std::string_view bytes) {
  if (bytes.size() > 2 && bytes[2] == '[') return DecodeLinuxFunctionKey(bytes);
  if (bytes.starts_with(kPasteStart)) return Opening(kPasteStart.size(), Opened::kPaste);
  const ParsedSequence parsed = ParseCsi(bytes.substr(2));
  switch (parsed.status) {
    case ParsedSequence::Status::kIncomplete:
      return Incomplete();
    case ParsedSequence::Status::kBroken:
    case ParsedSequence::Status::kMalformed:
      return Dropped(2 + parsed.length);
    case ParsedSequence::Status::kOverlong:
      // Too long to be anything the host knows: skipped to its end, wherever that comes.
      return Opening(2 + parsed.length, Opened::kCsi);
    case ParsedSequence::Status::kComplete:
      break;
  }
  const ControlSequence& sequence = parsed.sequence;
  if (sequence.final == 'M' && parsed.length == 1) return DecodeX10Mouse(bytes);
  const auto event = InterpretCsi(sequence);
  return event ? Decoded(2 + parsed.length, *event) : Dropped(2 + parsed.length);
}

// SS3: ESC O, an optional modifier digit, one final letter.
Step DecodeSs3(std::string_view bytes) {
  size_t i = 2;
  int modifiers = -1;
  if (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') modifiers = bytes[i++] - '0';
  if (i == bytes.size()) return Incomplete();
  if (bytes[i] < 0x40 || bytes[i] > 0x7E) return Dropped(i);
  ControlSequence sequence;
  sequence.final = bytes[i];
  sequence.fields = SequenceFields::One(modifiers);
  const auto event = InterpretSs3(sequence);
  return event ? Decoded(i + 1, *event) : Dropped(i + 1);
}

// Esc before a character is Alt with that character.
Step DecodeAltCharacter(std::string_view bytes) {
  Step inner = DecodeCharacter(bytes.substr(1));
  if (!inner.complete) return Incomplete();
  if (!inner.event) return Dropped(1 + inner.length);
  std::get<KeyEvent>(*inner.event).modifiers |= modifier::kAlt;
  return Decoded(1 + inner.length, *inner.event);
}

// ESC ] (OSC), ESC P (DCS) and ESC _ (APC) are also Alt with ], P and _: a terminal's string
// goes on with a parameter byte (or, for APC, anything printable), a typed key rarely does.
Step DecodeStringOrAlt(std::string_view bytes) {
  if (bytes.size() < 3) return Incomplete();
  const char next = bytes[2];
  const bool osc = bytes[1] == ']';
  const bool string = bytes[1] == '_' ? next > 0x20 && next < 0x7F : next >= 0x20 && next <= 0x3F;
  if (!string) return DecodeAltCharacter(bytes);
  return Opening(2, osc ? Opened::kOscString : Opened::kString);
}

Step DecodeEscape(std::string_view bytes, bool at_timeout);

// ESC ESC: Alt with Esc, or an Esc before a sequence. Terminals send Alt with the cursor and
// function keys as Esc before the key's sequence (rxvt: ESC ESC [ A); but before anything
// that is not a key (a reply, a mouse report, a paste, a string) the first Esc is the Esc key
// on its own, and the sequence after it is decoded as it stands.
Step DecodeEscapeBeforeSequence(std::string_view bytes, bool at_timeout) {
  const std::string_view rest = bytes.substr(1);
  Step inner = DecodeEscape(rest, false);
  if (!inner.complete && at_timeout) {
    // Cut off after its introducer, the sequence waits for its end; before that, the bytes are
    // keys of their own.
    if (!DecodeEscape(rest, true).complete) return Incomplete();
    return Decoded(1, KeyEvent{Key::kEscape});
  }
  if (!inner.complete) return Incomplete();
  if (inner.opened != Opened::kNothing) return Decoded(1, KeyEvent{Key::kEscape});
  if (!inner.event) return Dropped(1 + inner.length);
  if (auto* key = std::get_if<KeyEvent>(&*inner.event)) {
    key->modifiers |= modifier::kAlt;
    return Decoded(1 + inner.length, *key);
  }
  return Decoded(1, KeyEvent{Key::kEscape});
}

bool IsIntroducer(char c) {
  return c == '[' || c == 'O' || c == ']' || c == 'P' || c == '_';
}

Step DecodeEscapeEscape(std::string_view bytes, bool at_timeout) {
  if (bytes.size() == 2) {
    return at_timeout ? Decoded(2, KeyEvent{Key::kEscape, 0, modifier::kAlt}) : Incomplete();
  }
  if (IsIntroducer(bytes[2])) return DecodeEscapeBeforeSequence(bytes, at_timeout);
  return Decoded(2, KeyEvent{Key::kEscape, 0, modifier::kAlt});
}

// At a timeout, what never grew into a sequence: a lone Esc is the key, Esc with one more
// byte is Alt with that key.
Step DecodeAtTimeout(std::string_view bytes) {
  if (bytes.size() == 1) return Decoded(1, KeyEvent{Key::kEscape});
  const Step alt = DecodeAltCharacter(bytes);
  return alt.complete ? alt : Dropped(bytes.size());
}

Step DecodeEscape(std::string_view bytes, bool at_timeout) {
  Step step = Incomplete();
  if (bytes.size() >= 2) {
    switch (bytes[1]) {
      case '[':
        step = DecodeCsi(bytes);
        break;
      case 'O':
        step = DecodeSs3(bytes);
        break;
      case ']':
      case 'P':
      case '_':
        step = DecodeStringOrAlt(bytes);
        break;
      case kEsc:
        return DecodeEscapeEscape(bytes, at_timeout);
      default:
        step = DecodeAltCharacter(bytes);
        break;
    }
  }
  if (step.complete || !at_timeout) return step;
  if (bytes.size() <= 2) return DecodeAtTimeout(bytes);
  // Past its introducer a control sequence is begun: only its end, or a byte that breaks it,
  // ends it. A character cut off after an Esc is dropped.
  return bytes[1] == '[' || bytes[1] == 'O' ? step : Dropped(bytes.size());
}

}  // namespace

InputStep DecodeStep(std::string_view bytes, bool at_timeout) {
  if (bytes[0] == kEsc) return DecodeEscape(bytes, at_timeout);
  Step step = DecodeCharacter(bytes);
  if (!step.complete && at_timeout) return Dropped(bytes.size());
  return step;
}

}  // namespace host
