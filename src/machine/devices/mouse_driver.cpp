#include "machine/devices/mouse_driver.h"

#include <algorithm>

#include "machine/devices/memory.h"
#include "machine/machine_log.h"
#include "machine/pc.h"

namespace pc {

namespace {
constexpr uint16_t kInstalled = 0xFFFF;
constexpr uint16_t kWheelSignature = 0x574D;  // "WM": the wheel API is there
constexpr uint16_t kWheelSupported = 0x0001;
constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 25;
}  // namespace

MouseDriver::MouseDriver(Memory& memory, MachineLog& log) : memory_(memory), log_(log) {}

void MouseDriver::Handle(Registers& regs) {
  switch (regs.ax) {
    case 0x0000:
    case 0x0021:
      Reset(regs);
      break;
    case 0x0001:
      // The flag counts hides; a show beyond "shown" is not remembered.
      if (show_count_ < 1) ++show_count_;
      break;
    case 0x0002:
      --show_count_;
      break;
    case 0x0003:
      ReportPosition(regs);
      break;
    case 0x0004:
      SetPosition(static_cast<int16_t>(regs.cx), static_cast<int16_t>(regs.dx));
      break;
    case 0x0007:
      horizontal_ = RangeFrom(regs.cx, regs.dx);
      SetPosition(x_pixels_, y_pixels_);
      break;
    case 0x0008:
      vertical_ = RangeFrom(regs.cx, regs.dx);
      SetPosition(x_pixels_, y_pixels_);
      break;
    case 0x0011:
      regs.ax = kWheelSignature;
      regs.bx = 0;
      regs.cx = kWheelSupported;
      break;
    default:
      log_.WarnOnce("unsupported INT 33h function ignored");
      break;
  }
}

// The ranges cover the text screen the BIOS data area describes; the cursor is hidden and the
// wheel counter cleared. The position stays where the host's pointer is.
void MouseDriver::Reset(Registers& regs) {
  const int columns = memory_.Read16(bda::kColumns);
  const int rows_minus_one = memory_.Read8(bda::kRowsMinusOne);
  // A BIOS older than the EGA leaves 0040:0084 at 0 and always shows 25 rows.
  const int rows = rows_minus_one == 0 ? kDefaultRows : rows_minus_one + 1;
  horizontal_ = {0, (columns == 0 ? kDefaultColumns : columns) * kPixelsPerCell - 1};
  vertical_ = {0, rows * kPixelsPerCell - 1};
  SetPosition(host_x_pixels_, host_y_pixels_);
  show_count_ = 0;
  wheel_ = 0;
  regs.ax = kInstalled;
  regs.bx = kButtonCount;
}

void MouseDriver::ReportPosition(Registers& regs) {
  const auto wheel = static_cast<int8_t>(std::clamp(wheel_, -128, 127));
  wheel_ = 0;
  regs.bx = static_cast<uint16_t>((static_cast<uint8_t>(wheel) << 8) | buttons_);
  regs.cx = static_cast<uint16_t>(x_pixels_);
  regs.dx = static_cast<uint16_t>(y_pixels_);
}

void MouseDriver::SetPosition(int x, int y) {
  x_pixels_ = horizontal_.Clip(x);
  y_pixels_ = vertical_.Clip(y);
}

MouseDriver::Range MouseDriver::RangeFrom(uint16_t first, uint16_t second) {
  const int a = static_cast<int16_t>(first);
  const int b = static_cast<int16_t>(second);
  return {std::min(a, b), std::max(a, b)};
}

void MouseDriver::HostMoveTo(int column, int row) {
  host_x_pixels_ = column * kPixelsPerCell;
  host_y_pixels_ = row * kPixelsPerCell;
  SetPosition(host_x_pixels_, host_y_pixels_);
}

void MouseDriver::HostSetButtons(uint8_t buttons) {
  buttons_ = buttons & (kLeftButton | kRightButton | kMiddleButton);
}

void MouseDriver::HostWheel(int steps) {
  wheel_ += steps;
}

}  // namespace pc
