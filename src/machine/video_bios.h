#pragma once

#include <cstdint>

#include "machine/registers.h"

namespace pc {

class Machine;

// The video BIOS, INT 10h: mode set (text modes 2, 3, 7 and the extended text modes 50h-5Ah),
// cursor shape and position, current mode, blink switch, ROM font loading and font information.
// It keeps the BIOS data area's video fields (0040:0049 mode, 004A columns, 0050 cursor
// positions, 0060 cursor shape, 0084 rows minus 1, 0085 character height) as a PC BIOS does.
class VideoBios {
 public:
  explicit VideoBios(Machine& machine);

  void Handle(Registers& regs);  // the INT 10h entry

  // Power-on: the text mode that fits a host screen of this size (80 by 25 is mode 3, 80 by 43
  // or 50 is mode 3 with the 8-row font, other sizes are extended modes; mode 7 when the host
  // shows no colour), with a cleared screen and the ROM font loaded.
  void PowerOn(int columns, int rows, bool monochrome);

  // The host's screen changed size while the program runs: the screen geometry and the BIOS
  // data area follow, the text in the window is kept where it still fits.
  void FollowHostSize(int columns, int rows);

  // The largest text screen the machine shows: the framework's widest view, and as many rows
  // as fit in the 32 KiB text window.
  static constexpr int kMaxColumns = 132;
  static int MaxRows(int columns) { return 0x8000 / (columns * 2); }

 private:
  Machine& machine_;
};

}  // namespace pc
