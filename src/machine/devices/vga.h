#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "machine/devices/io_ports.h"
#include "machine/devices/memory.h"
#include "machine/devices/zeroed_array.h"
#include "machine/display_source.h"
#include "machine/host_link.h"

namespace pc {

class MachineLog;

// The VGA: four 64 KiB planes behind the CPU window A0000-BFFFF, decoded through the sequencer
// and graphics controller registers; the CRT controller's cursor registers; the attribute
// controller's blink switch; and the input status register with its vertical retrace bit.
//
// CPU side: ReadByte/WriteByte and their block forms (memory window) and In/Out (ports
// 3C0h-3CFh, 3D4h/3D5h, 3DAh).
// Display side: the DisplaySource the hosts read to show the screen, its glyph slots character
// map block 0 of plane 2.
class Vga final : public MemoryMappedDevice, public IoPortDevice, public DisplaySource {
 public:
  static constexpr int kPlaneCount = 4;
  static constexpr uint32_t kPlaneSize = 0x10000;

  Vga(HostLink& host, MachineLog& log, const GlyphRenderings& renderings);

  // MemoryMappedDevice
  uint8_t ReadByte(uint32_t linear) override;
  void ReadBytes(uint32_t linear, std::span<uint8_t> into) override;
  void WriteByte(uint32_t linear, uint8_t value) override;
  void WriteBytes(uint32_t linear, std::span<const uint8_t> bytes) override;
  void WriteRows(uint32_t linear, uint32_t pitch, const ByteRows& rows) override;
  // IoPortDevice
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // Set by the video BIOS when it sets a mode, and when the host's screen changes size.
  void SetGeometry(const TextGeometry& geometry);

  // DisplaySource
  const TextGeometry& geometry() const override { return geometry_; }
  uint8_t CharacterAt(int cell) const override;  // plane 0 at the display's cell address
  uint8_t AttributeAt(int cell) const override;  // plane 1
  void ReadCells(int first, std::span<CellCode> into) const override;
  std::array<uint8_t, kGlyphSlotBytes> GlyphSlot(uint8_t code) const override;
  bool blink_enabled() const override;
  Cursor cursor() const override;
  const GlyphRenderings& glyph_renderings() const override { return renderings_; }
  uint64_t change_count() const override { return change_count_; }
  uint64_t shapes_change_count() const override { return shapes_change_count_; }

  std::span<const uint8_t> Plane(int plane) const;

  // The video BIOS's side: it programs the registers as its ROM does, without going through
  // the ports (so the machine log shows only what the program itself wrote).
  void ProgramTextMode(bool monochrome);
  void SetBlink(bool enabled);
  void SetCursorShape(uint8_t start_register, uint8_t end_register);
  void SetCursorLocation(uint16_t cell);
  // Handing out plane 2 counts as a change of the shapes: the caller writes them through it.
  std::span<uint8_t> MutablePlane(int plane);
  void MarkChanged() { ++change_count_; }

 private:
  // Sequencer registers (port 3C4h index, 3C5h data).
  struct Sequencer {
    uint8_t index = 0;
    uint8_t map_mask = 0x03;         // reg 2: bit n enables CPU writes to plane n
    uint8_t memory_mode = 0x03;      // reg 4: bit 1 extended memory, bit 2 odd/even disable,
                                     // bit 3 chain-4
    std::array<uint8_t, 5> other{};  // reset, clocking mode, character map select
  };
  // Graphics controller registers (port 3CEh index, 3CFh data).
  struct GraphicsController {
    uint8_t index = 0;
    uint8_t read_map_select = 0;   // reg 4: plane read in sequential mode (bits 0-1)
    uint8_t mode = 0x10;           // reg 5: bit 4 odd/even reads, bits 0-1 write mode
    uint8_t miscellaneous = 0x0E;  // reg 6: bit 1 chain odd/even, bits 2-3 memory map select
    std::array<uint8_t, 9> other{};
  };
  // Attribute controller (port 3C0h, index and data through one flip-flop, reset by reading the
  // input status register).
  struct AttributeController {
    bool expecting_index = true;
    uint8_t index = 0;
    std::array<uint8_t, 0x15> registers{};  // reg 10h Mode Control: bit 3 blink enable
  };
  // CRT controller (port 3D4h/3B4h index, 3D5h/3B5h data).
  struct CrtController {
    uint8_t index = 0;
    std::array<uint8_t, 0x19> registers{};  // 0Ah cursor start (bit 5 cursor off), 0Bh cursor
                                            // end, 0Eh/0Fh cursor location high/low
  };

  struct Target {
    int plane;
    uint32_t offset;
  };
  // The CPU window's offset for a linear address, or nothing when the memory map select leaves
  // the address outside the window.
  bool OddEvenWrites() const { return (sequencer_.memory_mode & 0x04) == 0; }
  bool OddEvenReads() const { return (graphics_.mode & 0x10) != 0; }
  bool ChainOddEven() const { return (graphics_.miscellaneous & 0x02) != 0; }
  bool InRetrace(HostLink::Duration now) const;
  HostLink::Duration NextRetraceChange(HostLink::Duration now) const;
  uint8_t ReadInputStatus();
  void TakePairs(uint32_t offset, std::span<uint8_t> into) const;
  void WriteAttribute(uint8_t value);

  HostLink& host_;
  MachineLog& log_;
  const GlyphRenderings& renderings_;
  TextGeometry geometry_;
  ZeroedArray<std::array<uint8_t, kPlaneSize>, kPlaneCount> planes_;
  uint64_t change_count_ = 0;
  uint64_t shapes_change_count_ = 0;
  Sequencer sequencer_;
  GraphicsController graphics_;
  AttributeController attribute_;
  CrtController crtc_;
  uint8_t miscellaneous_output_ = 0x67;
  std::optional<HostLink::Duration> last_status_read_;
  bool last_retrace_bit_ = false;
};

}  // namespace pc
