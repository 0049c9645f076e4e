#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "machine/byte_rows.h"
#include "machine/devices/zeroed_array.h"
#include "machine/far_pointer.h"

namespace pc {

// A device that answers CPU accesses to a window of the address space (the VGA at A0000-BFFFF).
class MemoryMappedDevice {
 public:
  virtual ~MemoryMappedDevice() = default;
  virtual uint8_t ReadByte(uint32_t linear) = 0;
  // The bytes at linear, linear + 1, ..., each as ReadByte gives it.
  virtual void ReadBytes(uint32_t linear, std::span<uint8_t> into) = 0;
  virtual void WriteByte(uint32_t linear, uint8_t value) = 0;
  // The bytes at linear, linear + 1, ..., each as WriteByte takes it; the decode that every
  // byte shares is done once.
  virtual void WriteBytes(uint32_t linear, std::span<const uint8_t> bytes) = 0;
  // Row i of `rows` at linear + i * pitch, each as WriteBytes takes it, the first row first.
  virtual void WriteRows(uint32_t linear, uint32_t pitch, const ByteRows& rows) {
    for (size_t i = 0; i < rows.count; ++i) {
      WriteBytes(linear + static_cast<uint32_t>(i * pitch), rows.Row(i));
    }
  }
};

// The real-mode address space: 1 MiB of RAM, zeroed at power-on, with the video window decoded
// by the VGA.
class Memory {
 public:
  static constexpr uint32_t kSize = 1u << 20;
  static constexpr uint32_t kVideoWindowFirst = 0xA0000;
  static constexpr uint32_t kVideoWindowLast = 0xBFFFF;

  Memory();

  uint8_t Read8(uint32_t linear);
  void Write8(uint32_t linear, uint8_t value);
  // Words are little-endian and each byte goes through the decode on its own, as on an 8086
  // with an 8-bit bus to the adapter.
  uint16_t Read16(uint32_t linear);
  void Write16(uint32_t linear, uint16_t value);

  // Bytes at p, p + 1, ... (the offset wrapping within the segment), each as Read8 and Write8
  // take it; a run that lies wholly in RAM is copied at once, and one that lies wholly in the
  // video window goes to or from the adapter in one call.
  void ReadBlock(FarPointer p, std::span<uint8_t> to);
  void WriteBlock(FarPointer p, std::span<const uint8_t> from);
  // Row i of `rows` at p + i * pitch, each as WriteBlock writes it, the first row first; rows
  // that lie wholly in the video window go to the adapter in one call.
  void WriteRows(FarPointer p, uint16_t pitch, const ByteRows& rows);

  // The RAM of `size` bytes from p, for a host to write straight into, when they stand in RAM
  // one after the other outside the video window; empty otherwise.
  std::span<uint8_t> PlainRunToWrite(FarPointer p, size_t size);

  uint8_t Read8(FarPointer p) { return Read8(p.Linear()); }
  void Write8(FarPointer p, uint8_t value) { Write8(p.Linear(), value); }
  uint16_t Read16(FarPointer p) { return Read16(p.Linear()); }
  void Write16(FarPointer p, uint16_t value) { Write16(p.Linear(), value); }

  void MapVideoWindow(MemoryMappedDevice* device) { video_ = device; }

  // Calls `before_read` before any read that touches [first, last]; the timer uses it to bring the
  // BIOS tick count up to date only when somebody looks at it.
  void ObserveReads(uint32_t first, uint32_t last, std::function<void()> before_read);

 private:
  struct ReadObserver {
    uint32_t first;
    uint32_t last;
    std::function<void()> before_read;
  };
  void NotifyRead(uint32_t linear);
  // Whether an observer may watch a byte of [first, last].
  bool Observed(uint32_t first, uint32_t last) const;
  // Whether the bytes at `linear` and the one after it (both within the address space's size)
  // stand in RAM outside the video window.
  static bool IsPlainWord(uint32_t linear);
  // Whether they both stand in the video window.
  static bool IsVideoWord(uint32_t linear);
  // Whether `size` bytes from p stand in RAM one after the other, outside the video window.
  bool IsPlainRun(FarPointer p, size_t size) const;
  // Whether they stand one after the other inside the video window.
  bool IsVideoRun(FarPointer p, size_t size) const;

  ZeroedArray<uint8_t, kSize> ram_;
  MemoryMappedDevice* video_ = nullptr;  // not owned: the machine's VGA, nil until mapped
  std::vector<ReadObserver> observers_;
  // The span of addresses the observers watch, empty while there are none.
  uint32_t observed_first_ = kSize;
  uint32_t observed_last_ = 0;
};

}  // namespace pc
