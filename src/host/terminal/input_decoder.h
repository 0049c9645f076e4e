#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/input_events.h"
#include "host/terminal/input_step.h"

namespace host {

// Turns what the terminal sends, read by read, into input events (see DecodeStep for what it
// knows). Bytes that may still grow into a sequence are held until more come or the Esc
// timeout passes. A bracketed paste, a string (OSC, DCS, APC) and an over-long control
// sequence run to their ends whatever the reads and pauses between them, and are taken byte by
// byte as they come: the events do not depend on how the input was split into reads, and
// decoding costs the same for every byte.
class InputDecoder {
 public:
  using Duration = std::chrono::nanoseconds;

  // The longest a lone Esc waits for the rest of a sequence before it counts as the Esc key.
  static constexpr Duration kEscapeTimeout = std::chrono::milliseconds(50);
  // A paste gives at most this much text, cut where a character begins and never between CR
  // and LF; the rest of it up to its end marker is left out. The program's input lines hold
  // far less, and every pasted character is a key the program must take.
  static constexpr size_t kLongestPaste = 64 * 1024;
  // A string (OSC, DCS, APC) whose bytes stop for this long before its end is ended there: a
  // terminal writes its strings at once, so one that falls silent was cut short, or was never a
  // string but keys typed after Alt with its introducer. One of at most kLongestTypedString
  // bytes gives them back as those keys; a longer one is dropped. Either way the bytes that
  // follow are keys again.
  static constexpr Duration kStringSilence = std::chrono::seconds(1);
  static constexpr size_t kLongestTypedString = 64;

  // Decodes the bytes one read returned at `now`.
  std::vector<InputEvent> Decode(std::string_view bytes, Duration now);
  // When the bytes held are to be taken as they stand, or the open string ended, unless more
  // have come by then.
  std::optional<Duration> timeout_due() const { return timeout_due_; }
  // Takes the bytes held as they stand, no more having come within the Esc timeout, or ends the
  // open string that fell silent.
  std::vector<InputEvent> TimeOut();
  // Bytes held back: the start of a unit not complete yet, the open paste's text, and the start
  // of the open string.
  size_t held_bytes() const { return held_.size() + paste_.size() + string_.size(); }

 private:
  void Run(bool at_timeout, std::vector<InputEvent>& events);
  size_t DecodeKeys(std::string_view bytes, bool at_timeout, std::vector<InputEvent>& events);
  size_t TakePaste(std::string_view bytes, std::vector<InputEvent>& events);
  void AddPasteText(std::string_view text, std::vector<InputEvent>& events);
  size_t SkipString(std::string_view bytes);
  void KeepStringBytes(std::string_view bytes);
  void EndSilentString(std::vector<InputEvent>& events);
  size_t SkipCsi(std::string_view bytes);

  Opened open_ = Opened::kNothing;  // the unit under way that runs on past its first bytes
  std::string held_;                // bytes received and not taken yet
  std::string paste_;               // the open paste's text so far
  bool paste_full_ = false;         // the open paste reached kLongestPaste and was handed out
  // The open string's bytes from its introducer on, as far as one more than a typed string
  // holds.
  std::string string_;
  std::optional<Duration> timeout_due_;
};

}  // namespace host
