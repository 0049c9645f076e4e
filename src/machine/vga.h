#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "machine/io_ports.h"
#include "machine/memory.h"

namespace pc {

class HostLink;
class MachineLog;

// The VGA: four 64 KiB planes behind the CPU window A0000-BFFFF, decoded through the sequencer
// and graphics controller registers; the CRT controller's cursor registers; the attribute
// controller's blink switch; and the input status register with its vertical retrace bit.
//
// CPU side: ReadByte/WriteByte (memory window) and In/Out (ports 3C0h-3CFh, 3D4h/3D5h, 3DAh).
// Display side: the inspection interface below, which the hosts read to show the screen.
class Vga : public MemoryMappedDevice, public IoPortDevice {
 public:
  static constexpr int kPlaneCount = 4;
  static constexpr uint32_t kPlaneSize = 0x10000;
  static constexpr int kGlyphSlotBytes = 32;  // character map block 0 of plane 2

  struct TextGeometry {
    int columns = 80;
    int rows = 25;
    int character_height = 16;  // pixel rows of a character cell
    bool monochrome = false;    // mode 7: attributes are monochrome, window at B000
    bool operator==(const TextGeometry&) const = default;
  };

  struct Cursor {
    int row = 0;
    int column = 0;
    uint8_t start_line = 0;  // CRTC Cursor Start (bits 0-4)
    uint8_t end_line = 0;    // CRTC Cursor End (bits 0-4)
    bool visible = true;     // CRTC Cursor Start bit 5 clear
  };

  Vga(HostLink& host, MachineLog& log);

  // MemoryMappedDevice
  uint8_t ReadByte(uint32_t linear) override;
  void WriteByte(uint32_t linear, uint8_t value) override;
  // IoPortDevice
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // Set by the video BIOS when it sets a mode, and when the host's screen changes size.
  void SetGeometry(const TextGeometry& geometry);
  const TextGeometry& geometry() const { return geometry_; }

  // Display side.
  uint8_t CharacterAt(int cell) const;  // plane 0 at the display's cell address
  uint8_t AttributeAt(int cell) const;  // plane 1
  std::array<uint8_t, kGlyphSlotBytes> GlyphSlot(uint8_t code) const;
  std::span<const uint8_t> Plane(int plane) const;
  bool blink_enabled() const;
  Cursor cursor() const;
  // Grows whenever anything that changes the picture is written; the host compares it to know
  // whether there is anything to present.
  uint64_t change_count() const { return change_count_; }

  // Direct access for the video BIOS (font loading and clearing as the BIOS ROM does it).
  std::span<uint8_t> MutablePlane(int plane);
  void MarkChanged() { ++change_count_; }

 private:
  HostLink& host_;
  MachineLog& log_;
  TextGeometry geometry_;
  std::array<std::array<uint8_t, kPlaneSize>, kPlaneCount> planes_{};
  uint64_t change_count_ = 0;
};

}  // namespace pc
