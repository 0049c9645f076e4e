#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/terminal/input_events.h"

namespace host {

// What a step leaves open: a unit of input that runs on past the step, whose rest the decoder
// takes byte by byte however long it is and however the reads split it.
enum class Opened : uint8_t {
  kNothing,
  kPaste,      // bracketed paste: text up to the end marker
  kOscString,  // OSC: up to BEL or the string terminator (ESC \)
  kString,     // DCS, APC: up to the string terminator
  kCsi,        // a CSI too long to mean anything, up to its final byte
};

// One step of decoding: the unit of input at the start of the bytes at hand.
struct InputStep {
  bool complete = true;  // false: the bytes may still begin a longer unit; nothing is taken
  size_t length = 0;     // bytes taken
  std::optional<InputEvent> event;
  Opened opened = Opened::kNothing;
};

// Decodes the unit at the start of `bytes` (not empty): UTF-8 characters, control keys, Alt as
// an Esc prefix, CSI and SS3 keys with modifiers (xterm, VTE, tmux, the Linux console), the
// kitty keyboard protocol, SGR and X10 mouse reports, focus reports, the start of a bracketed
// paste and of strings (OSC, DCS, APC), and the replies to the host's queries. A sequence that
// is unknown or broken off by a byte that cannot belong to it is dropped whole, the byte that
// broke it left for the next step. Bytes that may still become a sequence are not complete
// unless `at_timeout` says no more came in time: then a lone Esc is the Esc key, Esc and one
// byte are that key with Alt, and a cut character is dropped. A control sequence that has got
// past its introducer waits for its end even then.
InputStep DecodeStep(std::string_view bytes, bool at_timeout);

}  // namespace host
