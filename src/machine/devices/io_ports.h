#pragma once

#include <cstdint>

#include "machine/devices/zeroed_array.h"

namespace pc {

class MachineLog;

// A device that answers IN and OUT on a range of I/O ports.
class IoPortDevice {
 public:
  virtual ~IoPortDevice() = default;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
};

// The I/O address space. A 16-bit OUT writes the low byte to the port and the high byte to the
// next one, which is how an index and its value reach a VGA register pair in one instruction.
class IoPorts {
 public:
  explicit IoPorts(MachineLog& log) : log_(log) {}

  void Attach(uint16_t first, uint16_t last, IoPortDevice& device);

  uint8_t In8(uint16_t port);
  void Out8(uint16_t port, uint8_t value);
  void Out16(uint16_t port, uint16_t value);

 private:
  IoPortDevice* DeviceAt(uint16_t port) { return slots_[port].device; }
  void Write(uint16_t port, uint8_t value);
  [[gnu::cold, gnu::noinline]] void WarnOfOpenPort(uint16_t port);

  static constexpr size_t kPortCount = 0x10000;

  MachineLog& log_;
  struct PortSlot {
    IoPortDevice* device;  // nil where none answers
  };
  // The device of each port: one look-up for every IN and OUT.
  ZeroedArray<PortSlot, kPortCount> slots_;
};

}  // namespace pc
