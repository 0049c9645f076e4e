// INT 16h, the BIOS keyboard's service to programs: reading, peeking and storing keys, and the
// shift flags.

#include "machine/bios/bios_keyboard.h"

#include "machine/devices/interrupts.h"
#include "machine/devices/memory.h"
#include "machine/host_link.h"
#include "machine/machine_log.h"
#include "machine/pc.h"

namespace pc {

std::optional<uint16_t> BiosKeyboard::NextKey(bool enhanced, bool remove) {
  while (const auto stored = buffer_.Peek()) {
    const auto key_code = enhanced ? std::optional<uint16_t>{EnhancedServiceKeyCode(*stored)}
                                   : StandardServiceKeyCode(*stored);
    // The standard service throws away the keys it does not report, even when only peeking,
    // so that they do not block the keys behind them.
    if (!key_code || remove) buffer_.Remove();
    if (key_code) return key_code;
  }
  return std::nullopt;
}

uint16_t BiosKeyboard::WaitForKey(bool enhanced) {
  Interrupts& interrupts = interrupts_;
  const bool were_enabled = interrupts.enabled();
  std::optional<uint16_t> key_code;
  while (!(key_code = NextKey(enhanced, true))) {
    // The BIOS waits with interrupts enabled, so that the keyboard's IRQ can fill the buffer.
    if (!interrupts.enabled()) interrupts.Enable();
    host_.WaitForInput(std::nullopt, HostLink::WaitKind::kIdle);
  }
  if (!were_enabled && interrupts.enabled()) interrupts.Disable();  // IRET restores the flag
  return *key_code;
}

void BiosKeyboard::PeekKey(Registers& regs, bool enhanced) {
  const auto key_code = NextKey(enhanced, false);
  regs.set_zero(!key_code);
  if (key_code) regs.ax = *key_code;
}

void BiosKeyboard::HandleService(Registers& regs) {
  switch (regs.ah()) {
    case 0x00:
    case 0x10:
      regs.ax = WaitForKey(regs.ah() == 0x10);
      break;
    case 0x01:
    case 0x11:
      PeekKey(regs, regs.ah() == 0x11);
      break;
    case 0x02:
      regs.set_al(memory_.Read8(bda::kShiftFlags));
      break;
    case 0x05:  // store CX as a key: AL 0 when stored, 1 when the buffer is full
      regs.set_al(buffer_.Put(regs.cx) ? 0 : 1);
      break;
    case 0x12:
      regs.set_al(memory_.Read8(bda::kShiftFlags));
      regs.set_ah(ExtendedShiftFlags());
      break;
    default:
      log_.WarnOnce("unsupported INT 16h function ignored");
      break;
  }
}

}  // namespace pc
