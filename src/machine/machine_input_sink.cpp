/*
 * Hands what the host feeds in to the part of the machine that deals with it, keeping nothing but
 * references to those parts. Size, keys and mouse are passed straight on. The start-up screen is
 * placed by the VGA's present geometry, so PowerOn has to set the mode before any cell is put.
 */
#include "machine/machine_input_sink.h"

#include "machine/bios/bios_keyboard.h"
#include "machine/bios/video_bios.h"
#include "machine/devices/interrupts.h"
#include "machine/devices/keyboard_controller.h"
#include "machine/devices/memory.h"
#include "machine/devices/mouse_driver.h"
#include "machine/devices/vga.h"

namespace pc {

namespace {
constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonochromeTextSegment = 0xB000;
}  // namespace

void MachineInputSink::PowerOn(int columns, int rows, bool monochrome) {
  parts_.video_bios.PowerOn(columns, rows, monochrome);
}

void MachineInputSink::FollowHostSize(int columns, int rows) {
  parts_.video_bios.FollowHostSize(columns, rows);
}

// Nothing is clipped here: column and row must lie inside the geometry, or the bytes land in
// another cell or beyond the screen.
void MachineInputSink::PutStartupCell(int column, int row, uint8_t character, uint8_t attribute) {
  const Vga::TextGeometry& geometry = parts_.vga.geometry();
  const uint16_t segment = geometry.monochrome ? kMonochromeTextSegment : kColourTextSegment;
  // Cells lie row by row, two bytes each, character first and attribute after it. With 80 columns,
  // column 5 of row 2 is at (2 * 80 + 5) * 2 = 330, its attribute at 331.
  const auto offset = static_cast<uint16_t>((row * geometry.columns + column) * 2);
  parts_.memory.Write8(FarPointer{segment, offset}, character);
  parts_.memory.Write8(FarPointer{segment, static_cast<uint16_t>(offset + 1)}, attribute);
}

// Raising the interrupt moves the cursor as a program would, through whatever handler the vector
// holds. BH keeps its initial 0, which is what selects page 0.
void MachineInputSink::PutStartupCursor(int column, int row) {
  Registers regs;
  regs.set_ah(0x02);  // set cursor position, page 0
  regs.set_dh(static_cast<uint8_t>(row));
  regs.set_dl(static_cast<uint8_t>(column));
  parts_.interrupts.Raise(0x10, regs);
}

void MachineInputSink::PushScanCodes(std::span<const uint8_t> codes) {
  parts_.keyboard_controller.PushScanCodes(codes);
}

bool MachineInputSink::HasPendingScanCodes() const {
  return parts_.keyboard_controller.HasPendingInput();
}

// Both conditions are needed: a code still in the controller may yet become a key and take the
// room the buffer shows now.
bool MachineInputSink::HasRoomForKey() const {
  return !parts_.keyboard_controller.HasPendingInput() && parts_.bios_keyboard.buffer().HasRoom();
}

void MachineInputSink::MouseMoveTo(int column, int row) {
  parts_.mouse.HostMoveTo(column, row);
}

void MachineInputSink::MouseButtons(uint8_t buttons) {
  parts_.mouse.HostSetButtons(buttons);
}

void MachineInputSink::MouseWheel(int steps) {
  parts_.mouse.HostWheel(steps);
}

}  // namespace pc
