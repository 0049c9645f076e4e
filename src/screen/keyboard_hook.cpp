#include "screen/keyboard_hook.h"

#include <optional>

#include "machine/pc.h"
#include "platform/base/tevent.h"
#include "screen/post_event.h"

bool KeyboardHookInstalled = false;
pc::FarPointer OldKeyboardVector;
uint8_t LastScanCode = 0;
uint8_t PrevScanCode = 0;

namespace {

constexpr uint8_t kKeyboardVector = 0x09;
constexpr uint16_t kKeyboardData = 0x60;
constexpr uint8_t kExtendedPrefix = 0xE0;
constexpr uint8_t kReleaseBit = 0x80;

std::optional<uint16_t> TapKeyCode(uint8_t make_code) {
  switch (make_code) {
    case 0x2A:
      return kbLeftShiftTap;
    case 0x36:
      return kbRightShiftTap;
    case 0x38:
      return kbAltTap;
    case 0x1D:
      return kbCtrlTap;
    case 0x57:
      return kbF11Tap;
    case 0x58:
      return kbF12Tap;
    default:
      return std::nullopt;
  }
}

void SetKeyboardVector(pc::FarPointer handler) {
  pc::Registers regs;
  regs.ax = 0x2500 | kKeyboardVector;
  regs.ds = handler.segment;
  regs.dx = handler.offset;
  pc::Intr(0x21, regs);
}

pc::FarPointer KeyboardVector() {
  pc::Registers regs;
  regs.ax = 0x3500 | kKeyboardVector;
  pc::Intr(0x21, regs);
  return {regs.es, regs.bx};
}

}  // namespace

void KeyboardHook(pc::Registers& regs) {
  const pc::Registers interrupted = regs;

  // The byte after an E0 prefix is the same key's code as without it: right Ctrl and right Alt
  // count as Ctrl and Alt.
  const uint8_t byte = pc::PortIn8(kKeyboardData);
  if (byte != kExtendedPrefix) LastScanCode = byte;

  // The previous handler, and finally the BIOS, take the byte as usual and acknowledge it.
  pc::CallInterruptHandler(OldKeyboardVector, regs);

  if (LastScanCode >= kReleaseBit) {
    LastScanCode &= ~kReleaseBit;
    // Only a release that directly follows the key's own press (or its auto-repeat) is a tap.
    if (LastScanCode == PrevScanCode) {
      if (auto code = TapKeyCode(LastScanCode)) PostEvent(evKeyDown, *code, nullptr);
    }
  }
  PrevScanCode = LastScanCode;

  regs = interrupted;
}

void InstallKeyboardHook() {
  OldKeyboardVector = KeyboardVector();
  SetKeyboardVector(pc::RegisterInterruptHandler("keyboard tap hook", KeyboardHook));
  KeyboardHookInstalled = true;
}

void RemoveKeyboardHook() {
  SetKeyboardVector(OldKeyboardVector);
  KeyboardHookInstalled = false;
}
