#include "host/terminal/input_decoder.h"

#include <algorithm>
#include <utility>

namespace host {

namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";

// The bytes at the end of `bytes` that may begin the paste's end marker.
size_t MarkerStartAtEnd(std::string_view bytes) {
  for (size_t length = std::min(bytes.size(), kPasteEnd.size() - 1); length > 0; --length) {
    if (kPasteEnd.starts_with(bytes.substr(bytes.size() - length))) return length;
  }
  return 0;
}

bool IsString(Opened opened) {
  return opened == Opened::kOscString || opened == Opened::kString;
}

bool IsContinuationByte(char c) {
  return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

// Where a paste's text longer than the limit is cut: before the character that the limit
// would split, and before a CR whose LF lies past it, so that the line end stays one Enter.
size_t PasteCut(std::string_view text) {
  size_t cut = InputDecoder::kLongestPaste;
  for (int back = 0; back < 3 && cut > 0 && IsContinuationByte(text[cut]); ++back) --cut;
  if (cut > 0 && text[cut - 1] == '\r' && text[cut] == '\n') --cut;
  return cut;
}

}  // namespace

std::vector<InputEvent> InputDecoder::Decode(std::string_view bytes, Duration now) {
  std::vector<InputEvent> events;
  held_.append(bytes);
  Run(false, events);
  timeout_due_.reset();
  if (open_ == Opened::kNothing && !held_.empty()) timeout_due_ = now + kEscapeTimeout;
  if (IsString(open_)) timeout_due_ = now + kStringSilence;
  return events;
}

std::vector<InputEvent> InputDecoder::TimeOut() {
  std::vector<InputEvent> events;
  timeout_due_.reset();
  if (IsString(open_)) EndSilentString(events);
  Run(true, events);
  return events;
}

// The string's bytes come back as keys ahead of what is held after them (at most the Esc that
// may have begun its terminator).
void InputDecoder::EndSilentString(std::vector<InputEvent>& events) {
  open_ = Opened::kNothing;
  if (string_.size() <= kLongestTypedString) {
    events.push_back(KeyEvent{Key::kCharacter, static_cast<char32_t>(string_[1]), modifier::kAlt});
    held_.insert(0, string_, 2);
  }
  string_.clear();
}

// Takes the held bytes unit by unit, each as the unit under way takes them, until what is left
// has to wait for more.
void InputDecoder::Run(bool at_timeout, std::vector<InputEvent>& events) {
  const std::string_view bytes = held_;
  size_t taken = 0;
  for (;;) {
    const Opened was_open = open_;
    const std::string_view rest = bytes.substr(taken);
    size_t step = 0;
    switch (open_) {
      case Opened::kNothing:
        step = DecodeKeys(rest, at_timeout, events);
        break;
      case Opened::kPaste:
        step = TakePaste(rest, events);
        break;
      case Opened::kOscString:
      case Opened::kString:
        step = SkipString(rest);
        break;
      case Opened::kCsi:
        step = SkipCsi(rest);
        break;
    }
    taken += step;
    if (taken == bytes.size() || (step == 0 && open_ == was_open)) break;
  }
  held_.erase(0, taken);
}

size_t InputDecoder::DecodeKeys(std::string_view bytes, bool at_timeout,
                                std::vector<InputEvent>& events) {
  size_t taken = 0;
  while (taken < bytes.size()) {
    InputStep step = DecodeStep(bytes.substr(taken), at_timeout);
    if (!step.complete) break;
    taken += step.length;
    if (step.event) events.push_back(std::move(*step.event));
    if (step.opened != Opened::kNothing) {
      open_ = step.opened;
      if (IsString(open_)) string_.assign(bytes.substr(taken - step.length, step.length));
      break;
    }
  }
  return taken;
}

// Pasted text runs to the end marker however long that takes; the first bytes of a marker
// split across reads wait for the rest.
size_t InputDecoder::TakePaste(std::string_view bytes, std::vector<InputEvent>& events) {
  const size_t end = bytes.find(kPasteEnd);
  if (end == std::string_view::npos) {
    const size_t text = bytes.size() - MarkerStartAtEnd(bytes);
    AddPasteText(bytes.substr(0, text), events);
    return text;
  }
  AddPasteText(bytes.substr(0, end), events);
  if (!paste_full_) events.push_back(PasteEvent{std::move(paste_)});
  paste_.clear();
  paste_full_ = false;
  open_ = Opened::kNothing;
  return end + kPasteEnd.size();
}

void InputDecoder::AddPasteText(std::string_view text, std::vector<InputEvent>& events) {
  if (paste_full_) return;
  paste_.append(text);
  if (paste_.size() <= kLongestPaste) return;
  paste_.resize(PasteCut(paste_));
  events.push_back(PasteEvent{std::move(paste_)});
  paste_.clear();
  paste_full_ = true;
}

// A string ends with the string terminator ESC \, an OSC also with BEL. Any other Esc ends it
// too and begins what follows (a terminal that broke a string off goes on with a sequence).
size_t InputDecoder::SkipString(std::string_view bytes) {
  const bool bell_ends = open_ == Opened::kOscString;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bell_ends && bytes[i] == '\a') {
      open_ = Opened::kNothing;
      string_.clear();
      return i + 1;
    }
    if (bytes[i] != '\x1b') continue;
    KeepStringBytes(bytes.substr(0, i));
    if (i + 1 == bytes.size()) return i;  // the terminator's second byte may come next
    open_ = Opened::kNothing;
    string_.clear();
    return bytes[i + 1] == '\\' ? i + 2 : i;
  }
  KeepStringBytes(bytes);
  return bytes.size();
}

// Past the length of a typed string only the length matters: the string will be dropped.
void InputDecoder::KeepStringBytes(std::string_view bytes) {
  string_.append(
      bytes.substr(0, kLongestTypedString + 1 - std::min(string_.size(), kLongestTypedString + 1)));
}

// Parameter and intermediate bytes, in whatever order, go on with a CSI, and a final byte ends
// it; any other byte breaks it off and is the next unit's.
size_t InputDecoder::SkipCsi(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= 0x20 && c <= 0x3F) continue;
    open_ = Opened::kNothing;
    return c >= 0x40 && c <= 0x7E ? i + 1 : i;
  }
  return bytes.size();
}

}  // namespace host
