#pragma once

#include <cstdint>

#include "machine/input_sink.h"
#include "machine/registers.h"

namespace pc {

class Memory;
class MachineLog;

// The mouse driver, INT 33h: reset and presence (0), show (1), hide (2), position and buttons
// (3, with the wheel counter in BH as wheel-aware drivers return it), set position (4), ranges
// (7, 8), the wheel support check (11h) and the software reset (21h). Positions are in pixels,
// 8 per text cell in both directions.
class MouseDriver {
 public:
  static constexpr int kPixelsPerCell = 8;
  static constexpr uint8_t kLeftButton = InputSink::kLeftButton;
  static constexpr uint8_t kRightButton = InputSink::kRightButton;
  static constexpr uint8_t kMiddleButton = InputSink::kMiddleButton;
  static constexpr uint16_t kButtonCount = 3;

  MouseDriver(Memory& memory, MachineLog& log);

  void Handle(Registers& regs);  // the INT 33h entry

  // The host's mouse, in text cells.
  void HostMoveTo(int column, int row);
  void HostSetButtons(uint8_t buttons);
  void HostWheel(int steps);  // positive: towards the user (scroll down)

  bool cursor_shown() const { return show_count_ > 0; }

 private:
  struct Range {
    int min;
    int max;
    int Clip(int value) const { return value < min ? min : value > max ? max : value; }
  };

  void Reset(Registers& regs);
  void ReportPosition(Registers& regs);
  void SetPosition(int x, int y);
  static Range RangeFrom(uint16_t first, uint16_t second);

  Memory& memory_;
  MachineLog& log_;
  int x_pixels_ = 0;
  int y_pixels_ = 0;
  int host_x_pixels_ = 0;  // where the host's pointer is, before clipping to the ranges
  int host_y_pixels_ = 0;
  uint8_t buttons_ = 0;
  int wheel_ = 0;
  int show_count_ = 0;  // the driver's internal cursor flag: shown while positive
  Range horizontal_{0, 639};
  Range vertical_{0, 199};
};

}  // namespace pc
