#pragma once

#include <optional>
#include <string_view>

#include "host/terminal/input_events.h"
#include "host/terminal/sequence_fields.h"

namespace host {

// A control sequence as a terminal sends it: ESC [ (or ESC O), an optional private prefix
// (< = > ?), parameters split at ';' into fields and at ':' into sub-parameters, and a final
// byte.
struct ControlSequence {
  char prefix = 0;
  SequenceFields fields;
  char final = 0;

  // Sub-parameter `sub` of field `index`, or `fallback` where it is missing or empty.
  int Field(size_t index, size_t sub = 0, int fallback = 0) const;
};

// The outcome of reading one sequence from the bytes after its introducer.
struct ParsedSequence {
  // kOverlong: the sequence is already too long to mean anything; `length` bytes were read.
  // kMalformed: a whole sequence, final byte included, whose bytes are out of order (a
  // parameter byte after an intermediate byte); it means nothing.
  enum class Status : uint8_t { kComplete, kIncomplete, kBroken, kOverlong, kMalformed };
  Status status = Status::kIncomplete;
  size_t length = 0;  // bytes read after the introducer, final byte included
  ControlSequence sequence;
};

// Reads the parameters and final byte of a CSI sequence. A sequence is broken by a byte that
// cannot belong to it (it ends before that byte), malformed when its parameter and
// intermediate bytes are out of order; one that runs too long is overlong as soon as it does,
// wherever its end comes.
ParsedSequence ParseCsi(std::string_view bytes);

// The event a complete CSI or SS3 sequence stands for; nothing for one that means nothing to
// the host (it is dropped).
std::optional<InputEvent> InterpretCsi(const ControlSequence& sequence);
std::optional<InputEvent> InterpretSs3(const ControlSequence& sequence);

// The key a kitty-protocol or fixterms key number stands for (Unicode code points for keys
// that type characters, and the protocol's private-use numbers for the others).
std::optional<KeyEvent> KeyForKeyNumber(int number);

}  // namespace host
