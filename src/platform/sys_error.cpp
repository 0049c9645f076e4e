/*
 * Puts a handler in front of the keyboard interrupt that watches for Ctrl+Break and passes every
 * key on to the previous handler. The saved vector links the two, and hook.active keeps installing
 * and removing paired.
 */
#include "platform/sys_error.h"

#include "machine/pc.h"

bool CtrlBreakHit = false;

namespace {

constexpr uint8_t kKeyboardVector = 0x09;
constexpr uint8_t kKeyboardDataPort = 0x60;
constexpr uint8_t kBreakMakeCode = 0x46;  // the Scroll Lock / Break key, made
constexpr uint8_t kCtrlFlag = 0x04;       // 0040:0017 bit 2

struct Hook {
  bool active = false;
  pc::FarPointer saved_vector;
};

Hook hook;

pc::FarPointer GetVector(uint8_t number) {
  pc::Registers regs;
  regs.ax = static_cast<uint16_t>(0x3500 | number);
  pc::Intr(0x21, regs);
  return {regs.es, regs.bx};
}

void SetVector(uint8_t number, pc::FarPointer handler) {
  pc::Registers regs;
  regs.ax = static_cast<uint16_t>(0x2500 | number);
  regs.ds = handler.segment;
  regs.dx = handler.offset;
  pc::Intr(0x21, regs);
}

// Notes Ctrl+Break as it is typed, then lets the handler it replaced see the key as before.
void KeyboardHandler(pc::Registers& regs) {
  // The scan code is read before chaining, while the port still holds the key that raised this
  // interrupt.
  const uint8_t code = pc::PortIn8(kKeyboardDataPort);
  if (code == kBreakMakeCode && (pc::Peek8(pc::bda::kShiftFlags) & kCtrlFlag) != 0) {
    CtrlBreakHit = true;
  }
  pc::CallInterruptHandler(hook.saved_vector, regs);
}

}  // namespace

void InitSysError() {
  // A second install would save this handler as its own predecessor, and KeyboardHandler would
  // then call itself without end.
  if (hook.active) return;
  // Saved before the vector changes, since the handler chains through it from the first key on.
  hook.saved_vector = GetVector(kKeyboardVector);
  SetVector(kKeyboardVector, pc::RegisterInterruptHandler("framework keyboard", KeyboardHandler));
  hook.active = true;
}

void DoneSysError() {
  if (!hook.active) return;
  SetVector(kKeyboardVector, hook.saved_vector);
  hook.active = false;
}

bool SysErrorActive() {
  return hook.active;
}
