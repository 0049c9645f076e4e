#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "machine/devices/io_ports.h"

namespace pc {

class Interrupts;
class MachineLog;

// The keyboard controller (8042): scan-code bytes from the keyboard reach the data port 60h one
// at a time, each announced by IRQ 1 (INT 09h); the next byte is offered once the handler of the
// previous one has returned.
class KeyboardController : public IoPortDevice {
 public:
  static constexpr uint16_t kDataPort = 0x60;
  static constexpr uint16_t kStatusPort = 0x64;
  static constexpr uint8_t kOutputFull = 0x01;  // status bit 0: a byte waits at port 60h

  KeyboardController(Interrupts& interrupts, MachineLog& log);

  // The host's keyboard: make and break codes (with E0 prefixes) in the order the keys moved.
  void PushScanCodes(std::span<const uint8_t> codes);
  // Whether bytes wait to be handled. Those held back while the keyboard is disabled do not
  // count: nothing takes them before the program enables it again.
  bool HasPendingInput() const {
    return irq_outstanding_ || (keyboard_enabled_ && next_ < queue_.size());
  }

  uint8_t In(uint16_t port) override;  // 60h data, 64h status
  void Out(uint16_t port, uint8_t value) override;

 private:
  void OfferNext();
  void Command(uint8_t command);
  void Warn(const char* message);

  Interrupts& interrupts_;
  MachineLog& log_;
  // Bytes not yet offered are queue_[next_...]; the queue is emptied once all are, keeping its
  // room, so that a key's bytes take no allocation.
  std::vector<uint8_t> queue_;
  size_t next_ = 0;
  uint8_t data_ = 0;
  bool output_full_ = false;
  bool irq_outstanding_ = false;
  bool keyboard_enabled_ = true;
};

}  // namespace pc
