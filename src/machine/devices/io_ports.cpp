#include "machine/devices/io_ports.h"

#include <cstdio>
#include <string>

#include "machine/machine_log.h"

namespace pc {

void IoPorts::Attach(uint16_t first, uint16_t last, IoPortDevice& device) {
  for (uint32_t port = first; port <= last; ++port) slots_[port].device = &device;
}

uint8_t IoPorts::In8(uint16_t port) {
  if (IoPortDevice* device = DeviceAt(port)) return device->In(port);
  return 0xFF;  // an open bus reads as all ones
}

void IoPorts::Write(uint16_t port, uint8_t value) {
  if (IoPortDevice* device = DeviceAt(port)) {
    device->Out(port, value);
  } else {
    WarnOfOpenPort(port);
  }
}

// Kept out of Write, so that a write that reaches a device does not set up the message's buffer.
void IoPorts::WarnOfOpenPort(uint16_t port) {
  char message[48];
  std::snprintf(message, sizeof message, "write to unmodelled port %04Xh ignored", port);
  log_.WarnOnce(message);
}

void IoPorts::Out8(uint16_t port, uint8_t value) {
  log_.Record(MachineLog::Kind::kPortWrite8, port, value);
  Write(port, value);
}

void IoPorts::Out16(uint16_t port, uint16_t value) {
  log_.Record(MachineLog::Kind::kPortWrite16, port, value);
  // The low byte goes first: 0E07h to port 3D4h sends 07h there, then 0Eh to 3D5h.
  Write(port, static_cast<uint8_t>(value & 0xFF));
  Write(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace pc
