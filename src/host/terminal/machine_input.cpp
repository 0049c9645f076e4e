/*
 * Queues terminal input and feeds it to the machine as fast as the machine can take it. Queue
 * stores events in order, a paste already split into key presses and releases; DeliverQueued takes
 * them from the front and stops at a full keyboard or after one button change, so it has to be
 * called again while events remain. Keys become scan codes in the translator, mouse events go
 * straight to the input sink, and a lost focus releases whatever is held.
 */
#include "host/terminal/machine_input.h"

#include <algorithm>

#include "host/terminal/cp437.h"
#include "machine/display_source.h"
#include "machine/input_sink.h"

namespace host {

namespace {

uint8_t ButtonBit(MouseEvent::Button button) {
  switch (button) {
    case MouseEvent::Button::kLeft:
      return pc::InputSink::kLeftButton;
    case MouseEvent::Button::kRight:
      return pc::InputSink::kRightButton;
    case MouseEvent::Button::kMiddle:
      return pc::InputSink::kMiddleButton;
    case MouseEvent::Button::kNone:
      break;
  }
  return 0;
}

}  // namespace

bool MachineInput::Push(const std::vector<uint8_t>& codes) {
  // A key event can translate to nothing, such as Pause or the release of a key that was not made;
  // it then does not count as delivered.
  if (codes.empty()) return false;
  input_.PushScanCodes(codes);
  return true;
}

bool MachineInput::Deliver(const InputEvent& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event)) return DeliverKey(*key);
  if (const auto* mouse = std::get_if<MouseEvent>(&event)) return DeliverMouse(*mouse);
  if (const auto* focus = std::get_if<FocusEvent>(&event); focus && !focus->focused) {
    ReleaseEverything();
    return true;
  }
  return false;
}

bool MachineInput::DeliverKey(const KeyEvent& event) {
  return Push(keys_.Translate(event));
}

bool MachineInput::DeliverMouse(const MouseEvent& event) {
  const auto& geometry = display_.geometry();
  // Positions past the edge land on the last cell: at 80 columns, column 95 becomes 79.
  input_.MouseMoveTo(std::min(event.column, geometry.columns - 1),
                     std::min(event.row, geometry.rows - 1));
  switch (event.kind) {
    case MouseEvent::Kind::kPress:
      buttons_ |= ButtonBit(event.button);
      break;
    case MouseEvent::Kind::kRelease:
      // The X10 report does not say which button went up.
      buttons_ = event.button == MouseEvent::Button::kNone
                     ? 0
                     : static_cast<uint8_t>(buttons_ & ~ButtonBit(event.button));
      break;
    case MouseEvent::Kind::kWheel:
      input_.MouseWheel(event.wheel_steps);
      return true;
    case MouseEvent::Kind::kMotion:
      return true;
  }
  input_.MouseButtons(buttons_);
  return true;
}

void MachineInput::Queue(const InputEvent& event) {
  if (const auto* paste = std::get_if<PasteEvent>(&event)) {
    QueuePaste(paste->text);
  } else {
    queued_.push_back(event);
  }
}

// Room for one more key in the BIOS keyboard buffer, with nothing still on its way through the
// controller.
bool MachineInput::KeyboardHasRoom() const {
  return input_.HasRoomForKey();
}

bool MachineInput::DeliverQueued() {
  bool delivered = false;
  while (!queued_.empty()) {
    const InputEvent& event = queued_.front();
    const auto* mouse = std::get_if<MouseEvent>(&event);
    const bool key = std::holds_alternative<KeyEvent>(event);
    // A key without room stops the loop instead of being skipped, so mouse events behind it wait
    // too and the order is kept.
    if (key && !KeyboardHasRoom()) break;
    const bool button_change = mouse != nullptr && (mouse->kind == MouseEvent::Kind::kPress ||
                                                    mouse->kind == MouseEvent::Kind::kRelease);
    delivered |= Deliver(event);
    queued_.pop_front();
    if (button_change) break;
  }
  return delivered;
}

// Pasted text is typed key by key; line ends become Enter, and other control characters are
// left out, so nothing pasted acts as a command sequence.
void MachineInput::QueuePaste(std::string_view text) {
  char32_t previous = 0;
  while (!text.empty()) {
    char32_t c = 0;
    const int length = DecodeUtf8(text, c);
    // A failed decode drops one byte, so that the loop still moves on.
    text.remove_prefix(length > 0 ? static_cast<size_t>(length) : 1);
    if (length <= 0) continue;
    KeyEvent key{Key::kCharacter, c};
    if (c == U'\n' && previous == U'\r') continue;
    previous = c;
    if (c == U'\r' || c == U'\n')
      key = {Key::kEnter};
    else if (c == U'\t')
      key = {Key::kTab};
    else if (c < 0x20 || c == 0x7F)
      continue;
    queued_.push_back(key);
    // Where releases are reported the translator keeps the key made until this event; otherwise
    // the key is already broken and the release yields no codes.
    key.action = KeyAction::kRelease;
    queued_.push_back(key);
  }
}

void MachineInput::ReleaseEverything() {
  // Events still in the queue stay there; only what the machine already holds is let go.
  Push(keys_.ReleaseAll());
  if (buttons_ != 0) {
    buttons_ = 0;
    input_.MouseButtons(0);
  }
}

}  // namespace host
