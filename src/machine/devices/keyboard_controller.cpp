#include "machine/devices/keyboard_controller.h"

#include "machine/devices/interrupts.h"
#include "machine/machine_log.h"

namespace pc {

namespace {

// Status port bits besides "output full": the system flag (self-test passed) and the keyboard
// not inhibited by the key lock. The input buffer is always free, so bit 1 stays clear.
constexpr uint8_t kSystemFlag = 0x04;
constexpr uint8_t kKeyboardUnlocked = 0x10;

// Controller commands written to port 64h.
constexpr uint8_t kDisableKeyboard = 0xAD;
constexpr uint8_t kEnableKeyboard = 0xAE;

}  // namespace

KeyboardController::KeyboardController(Interrupts& interrupts, MachineLog& log)
    : interrupts_(interrupts), log_(log) {
  interrupts_.OnHardwareInterruptDone(Interrupts::kKeyboardIrqVector, [this] {
    irq_outstanding_ = false;
    OfferNext();
  });
}

void KeyboardController::PushScanCodes(std::span<const uint8_t> codes) {
  queue_.insert(queue_.end(), codes.begin(), codes.end());
  OfferNext();
}

void KeyboardController::OfferNext() {
  if (irq_outstanding_ || !keyboard_enabled_ || next_ == queue_.size()) return;
  data_ = queue_[next_++];
  if (next_ == queue_.size()) {
    queue_.clear();
    next_ = 0;
  }
  output_full_ = true;
  irq_outstanding_ = true;
  interrupts_.RequestHardwareInterrupt(Interrupts::kKeyboardIrqVector);
}

uint8_t KeyboardController::In(uint16_t port) {
  if (port == kStatusPort) {
    return static_cast<uint8_t>(kSystemFlag | kKeyboardUnlocked | (output_full_ ? kOutputFull : 0));
  }
  // Reading the data port empties the output buffer, but the byte stays readable: a handler
  // that looks at it and chains to the next one lets that one read the same byte.
  output_full_ = false;
  return data_;
}

void KeyboardController::Out(uint16_t port, uint8_t value) {
  if (port == kStatusPort) {
    Command(value);
  } else {
    Warn("command to the keyboard through port 60h ignored");
  }
}

void KeyboardController::Command(uint8_t command) {
  switch (command) {
    case kDisableKeyboard:
      keyboard_enabled_ = false;
      break;
    case kEnableKeyboard:
      keyboard_enabled_ = true;
      OfferNext();
      break;
    default:
      Warn("keyboard controller command through port 64h ignored");
      break;
  }
}

void KeyboardController::Warn(const char* message) {
  log_.WarnOnce(message);
}

}  // namespace pc
