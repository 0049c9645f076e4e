#include "host/terminal/input_decoder.h"

#include <optional>

#include "host/terminal/control_sequence.h"
#include "host/terminal/cp437.h"

namespace host {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteStart = kBracketedPasteStart;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// Strings (OSC, DCS, APC) longer than this are not replies the host asked for.
constexpr size_t kLongestString = 4096;
// Pasted text is handed out in pieces of at most this much while its paste goes on.
constexpr size_t kLongestPastePiece = 64 * 1024;

// One step of the decoder: how many bytes a unit of input takes and what it means.
struct Step {
  bool complete = true;
  size_t length = 0;
  std::optional<InputEvent> event;
  bool paste_open = false;  // the step stopped inside a paste that has not ended
};

Step Incomplete() {
  return {false, 0, std::nullopt};
}
Step Dropped(size_t length) {
  return {true, length, std::nullopt};
}
Step Decoded(size_t length, InputEvent event) {
  return {true, length, std::move(event)};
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

// OSC (ESC ]), DCS (ESC P) and APC (ESC _) run to the string terminator ESC \; OSC may also
// end with BEL.
Step DecodeString(std::string_view bytes) {
  const bool bell_ends = bytes[1] == ']';
  for (size_t i = 2; i < bytes.size() && i < kLongestString; ++i) {
    if (bell_ends && bytes[i] == '\a') return Dropped(i + 1);
    if (bytes[i] == kEsc) {
      if (i + 1 == bytes.size()) return Incomplete();
      return Dropped(bytes[i + 1] == '\\' ? i + 2 : i);
    }
  }
  return bytes.size() >= kLongestString ? Dropped(bytes.size()) : Incomplete();
}

// A paste runs to its end marker however long that takes. A very long one is handed out in
// pieces, keeping back what could be the start of the end marker.
Step DecodePaste(std::string_view bytes) {
  const size_t end = bytes.find(kPasteEnd, kPasteStart.size());
  if (end == std::string_view::npos) {
    Step step = Incomplete();
    const size_t text = bytes.size() - kPasteStart.size();
    if (text > kLongestPastePiece) {
      const size_t piece = text - (kPasteEnd.size() - 1);
      step = Decoded(kPasteStart.size() + piece,
                     PasteEvent{std::string(bytes.substr(kPasteStart.size(), piece))});
    }
    step.paste_open = true;
    return step;
  }
  const auto text = bytes.substr(kPasteStart.size(), end - kPasteStart.size());
  return Decoded(end + kPasteEnd.size(), PasteEvent{std::string(text)});
}

// X10 mouse report: ESC [ M and three bytes, each 32 more than the value.
Step DecodeX10Mouse(std::string_view bytes) {
  constexpr size_t kLength = 6;
  if (bytes.size() < kLength) return Incomplete();
  const int code = static_cast<uint8_t>(bytes[3]) - 32;
  MouseEvent event;
  event.column = static_cast<uint8_t>(bytes[4]) - 33;
  event.row = static_cast<uint8_t>(bytes[5]) - 33;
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
  if (event.column < 0 || event.row < 0) return Dropped(kLength);
  return Decoded(kLength, event);
}

// The Linux console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
Step DecodeLinuxFunctionKey(std::string_view bytes) {
  if (bytes.size() < 4) return Incomplete();
  const char letter = bytes[3];
  if (letter < 'A' || letter > 'E') return Dropped(4);
  return Decoded(4, KeyEvent{static_cast<Key>(static_cast<int>(Key::kF1) + (letter - 'A'))});
}

Step DecodeCsi(std::string_view bytes) {
  if (bytes.size() > 2 && bytes[2] == '[') return DecodeLinuxFunctionKey(bytes);
  if (bytes.starts_with(kPasteStart)) return DecodePaste(bytes);
  const ParsedSequence parsed = ParseCsi(bytes.substr(2));
  switch (parsed.status) {
    case ParsedSequence::Status::kIncomplete:
      return Incomplete();
    case ParsedSequence::Status::kBroken:
      return Dropped(2 + parsed.length);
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
  sequence.fields = {{modifiers}};
  const auto event = InterpretSs3(sequence);
  return event ? Decoded(i + 1, *event) : Dropped(i + 1);
}

Step DecodeOne(std::string_view bytes, bool at_timeout);
Step DecodeAltPrefixed(std::string_view bytes, bool at_timeout);

// ESC ] (OSC), ESC P (DCS) and ESC _ (APC) are also Alt with ], P and _: a terminal's string
// goes on with a parameter byte (or, for APC, anything printable), a typed key rarely does.
Step DecodeStringOrAlt(std::string_view bytes, bool at_timeout) {
  if (bytes.size() < 3) return Incomplete();
  const char next = bytes[2];
  const bool string = bytes[1] == '_' ? next > 0x20 && next < 0x7F : next >= 0x20 && next <= 0x3F;
  return string ? DecodeString(bytes) : DecodeAltPrefixed(bytes, at_timeout);
}

// Esc before a key is Alt with that key; terminals send Alt with the cursor and function keys
// that way too (ESC ESC [ A).
Step DecodeAltPrefixed(std::string_view bytes, bool at_timeout) {
  Step inner = DecodeOne(bytes.substr(1), at_timeout);
  if (!inner.complete) return Incomplete();
  if (auto* key = inner.event ? std::get_if<KeyEvent>(&*inner.event) : nullptr) {
    key->modifiers |= modifier::kAlt;
    return Decoded(1 + inner.length, *key);
  }
  return Dropped(1 + inner.length);
}

// At a timeout a sequence that never completed: a lone Esc is the key, Esc with one more byte
// is Alt with that key, anything longer was cut off.
Step DecodeAtTimeout(std::string_view bytes) {
  if (bytes.size() == 1) return Decoded(1, KeyEvent{Key::kEscape});
  if (bytes.size() == 2) {
    Step inner = DecodeCharacter(bytes.substr(1));
    if (inner.event) {
      std::get<KeyEvent>(*inner.event).modifiers |= modifier::kAlt;
      return Decoded(2, *inner.event);
    }
  }
  return Dropped(bytes.size());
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
        step = DecodeStringOrAlt(bytes, at_timeout);
        break;
      case kEsc:
        step = bytes.size() > 2 && (bytes[2] == '[' || bytes[2] == 'O')
                   ? DecodeAltPrefixed(bytes, at_timeout)
                   : Decoded(2, KeyEvent{Key::kEscape, 0, modifier::kAlt});
        if (bytes.size() == 2 && !at_timeout) step = Incomplete();
        break;
      default:
        step = DecodeAltPrefixed(bytes, at_timeout);
        break;
    }
  }
  if (!step.complete && at_timeout && !step.paste_open) return DecodeAtTimeout(bytes);
  return step;
}

Step DecodeOne(std::string_view bytes, bool at_timeout) {
  if (bytes[0] == kEsc) return DecodeEscape(bytes, at_timeout);
  Step step = DecodeCharacter(bytes);
  if (!step.complete && at_timeout) return Dropped(bytes.size());
  return step;
}

}  // namespace

DecodedInput DecodeInput(std::string_view bytes, bool at_timeout) {
  DecodedInput decoded;
  while (decoded.consumed < bytes.size()) {
    const Step step = DecodeOne(bytes.substr(decoded.consumed), at_timeout);
    decoded.paste_open = step.paste_open;
    if (!step.complete) break;
    decoded.consumed += step.length;
    if (step.event) decoded.events.push_back(*step.event);
    if (step.paste_open) break;
  }
  return decoded;
}

}  // namespace host
