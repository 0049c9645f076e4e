#pragma once

#include <string_view>
#include <vector>

#include "host/terminal/input_events.h"

namespace host {

struct DecodedInput {
  std::vector<InputEvent> events;
  size_t consumed = 0;  // bytes taken; the rest starts a sequence that is not complete yet
  // The rest is inside a bracketed paste whose end has not come. No timeout ends it: what
  // follows a pause is still pasted text, never keys. When the paste's text so far was handed
  // out (a very long paste), the caller puts kBracketedPasteStart back in front of the rest.
  bool paste_open = false;
};

inline constexpr std::string_view kBracketedPasteStart = "\x1b[200~";

// Decodes what a terminal sends: UTF-8 characters, control keys, Alt as an Esc prefix, CSI and
// SS3 keys with modifiers (xterm, VTE, tmux, the Linux console), the kitty keyboard protocol,
// SGR and X10 mouse reports, focus reports, bracketed paste, and the replies to the host's
// queries. A sequence that is unknown or broken off by a byte that cannot belong to it is
// dropped whole. Bytes that may still become a sequence are left unconsumed, unless
// `at_timeout` says no more are coming: then a lone Esc is the Esc key, Esc and one byte are
// that key with Alt, and anything longer is dropped.
DecodedInput DecodeInput(std::string_view bytes, bool at_timeout);

}  // namespace host
