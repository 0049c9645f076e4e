#pragma once

#include <cstdint>
#include <string_view>

#include "host/terminal/input_events.h"
#include "host/terminal/key_translator.h"

namespace pc {
class Machine;
}

namespace host {

// Hands the terminal's keys and mouse to the machine: keys as scan codes into the keyboard
// controller, the mouse in text cells into the mouse driver.
class MachineInput {
 public:
  explicit MachineInput(pc::Machine& machine) : machine_(machine) {}

  // The terminal reports presses, repeats and releases (the kitty protocol is on).
  void SetReleasesReported(bool reported) { keys_.SetReleasesReported(reported); }

  // Returns whether the machine got anything from it.
  bool Deliver(const InputEvent& event);

  // Breaks every key still made and lets go of the mouse buttons: the terminal will not report
  // their releases.
  void ReleaseEverything();

 private:
  bool DeliverKey(const KeyEvent& event);
  bool DeliverMouse(const MouseEvent& event);
  bool DeliverPaste(std::string_view text);
  bool Push(const std::vector<uint8_t>& codes);

  pc::Machine& machine_;
  KeyTranslator keys_;
  uint8_t buttons_ = 0;
};

}  // namespace host
