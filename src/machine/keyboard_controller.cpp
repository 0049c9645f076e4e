/*
 * Answers a read of any port with one stored byte; pushed scan codes and port writes change
 * nothing.
 */
#include "machine/keyboard_controller.h"

namespace pc {

KeyboardController::KeyboardController(Interrupts& interrupts) : interrupts_(interrupts) {}
void KeyboardController::PushScanCodes(std::span<const uint8_t>) {}
uint8_t KeyboardController::In(uint16_t) { return data_; }
void KeyboardController::Out(uint16_t, uint8_t) {}

}  // namespace pc
