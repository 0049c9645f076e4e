#pragma once

#include <cstdint>
#include <optional>

#include "machine/registers.h"

namespace pc {

class Machine;

// The BIOS keyboard: its INT 09h handler turns make and break codes (with E0 prefixes) and the
// shift state into key codes (scan code high, character low) in the BIOS keyboard buffer at
// 0040:001E, and INT 16h reads them (00h-02h, and the enhanced 10h-12h, which alone return F11,
// F12 and the other enhanced-only keys).
class BiosKeyboard {
 public:
  explicit BiosKeyboard(Machine& machine);

  void HandleIrq(Registers& regs);      // the BIOS INT 09h handler
  void HandleService(Registers& regs);  // INT 16h

 private:
  Machine& machine_;
};

}  // namespace pc
