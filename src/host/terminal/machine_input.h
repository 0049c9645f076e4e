#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "host/terminal/input_events.h"
#include "host/terminal/key_translator.h"

namespace pc {
class DisplaySource;
class InputSink;
}  // namespace pc

namespace host {

// Hands the terminal's keys and mouse to the machine: keys as scan codes into the keyboard
// controller, the mouse in text cells into the mouse driver.
class MachineInput {
 public:
  MachineInput(pc::InputSink& input, const pc::DisplaySource& display)
      : input_(input), display_(display) {}

  // The terminal reports presses, repeats and releases (the kitty protocol is on).
  void SetReleasesReported(bool reported) { keys_.SetReleasesReported(reported); }

  // Input waits here until the machine can take it, since one read from the terminal may hold
  // more than the PC could: more keys (a paste) than the BIOS keyboard buffer holds, or a
  // press and its release, which the program must see apart to see the click.
  void Queue(const InputEvent& event);
  // Hands over what the machine can take now: keys while the BIOS keyboard buffer has room,
  // mouse moves, and at most one change of the buttons. Returns whether the machine got
  // anything.
  bool DeliverQueued();
  bool HasQueued() const { return !queued_.empty(); }

  // Breaks every key still made and lets go of the mouse buttons: the terminal will not report
  // their releases.
  void ReleaseEverything();

 private:
  bool Deliver(const InputEvent& event);
  bool DeliverKey(const KeyEvent& event);
  bool DeliverMouse(const MouseEvent& event);
  void QueuePaste(std::string_view text);
  bool Push(const std::vector<uint8_t>& codes);
  bool KeyboardHasRoom() const;

  std::deque<InputEvent> queued_;

  pc::InputSink& input_;
  const pc::DisplaySource& display_;
  KeyTranslator keys_;
  uint8_t buttons_ = 0;
};

}  // namespace host
