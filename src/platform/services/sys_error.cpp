#include "platform/services/sys_error.h"

#include <array>
#include <cstddef>

#include "machine/pc.h"
#include "platform/base/tevent.h"

bool CtrlBreakHit = false;

namespace {

constexpr uint8_t kKeyboardVector = 0x09;
constexpr uint8_t kKeyboardDataPort = 0x60;
constexpr uint8_t kBreakMakeCode = 0x46;  // the Scroll Lock / Break key, made
constexpr uint8_t kSpaceScanCode = 0x39;
constexpr uint8_t kInsScanCode = 0x52;
constexpr uint8_t kDelScanCode = 0x53;
constexpr uint8_t kCtrlInsScanCode = 0x92;  // as the enhanced keyboard service reports them
constexpr uint8_t kCtrlDelScanCode = 0x93;

// What the shift keys were when a key went into the BIOS buffer, by buffer slot.
struct StoredShift {
  uint16_t code = 0;
  uint16_t shift = 0;
  bool known = false;
};
constexpr std::size_t kSlots = 128;

struct Hook {
  bool active = false;
  pc::FarPointer saved_vector;
  std::array<StoredShift, kSlots> slots;
};

std::size_t SlotIndex(uint16_t offset) {
  return (offset / 2) % kSlots;
}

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

// The framework's own codes for keys the BIOS reports like their unshifted twins: Alt+Space,
// Ctrl+Ins, Shift+Ins, Ctrl+Del, Shift+Del. They depend on the shift state at the moment the
// key is typed, which only the keyboard interrupt sees.
uint16_t TranslateShiftedKey(uint16_t code, uint8_t shift) {
  const uint8_t scan = static_cast<uint8_t>(code >> 8);
  if ((shift & kbAltShift) != 0 && scan == kSpaceScanCode) return kbAltSpace;
  const bool ins = scan == kInsScanCode || scan == kCtrlInsScanCode;
  const bool del = scan == kDelScanCode || scan == kCtrlDelScanCode;
  if ((shift & kbCtrlShift) != 0) {
    if (ins) return kbCtrlIns;
    if (del) return kbCtrlDel;
  } else if ((shift & kbShift) != 0) {
    if (ins) return kbShiftIns;
    if (del) return kbShiftDel;
  }
  return code;
}

// The standard keyboard service hands the grey keys out as their main-block twins: E0h in the
// character byte becomes 00h, and the grey Enter and slash (E0h as scan code) get the scan
// codes of Enter and of the slash key.
uint16_t AsStandardServiceReturnsIt(uint16_t code) {
  const uint8_t scan = static_cast<uint8_t>(code >> 8);
  const uint8_t character = static_cast<uint8_t>(code & 0xFF);
  if (character == 0xE0 && scan != 0) return static_cast<uint16_t>(scan << 8);
  if (scan == 0xE0) return static_cast<uint16_t>((character == '/' ? 0x3500 : 0x1C00) | character);
  return code;
}

// The key the BIOS put into its buffer during the call: the entry at the tail before it.
void TranslateStoredKey(uint16_t tail_before) {
  if (pc::Peek16(pc::bda::kKeyboardTail) == tail_before) return;
  const pc::FarPointer entry{0x0040, tail_before};
  const uint16_t code = pc::Peek16(entry);
  const uint8_t shift = pc::Peek8(pc::bda::kShiftFlags);
  const uint16_t translated = TranslateShiftedKey(code, shift);
  if (translated != code) pc::Poke16(entry, translated);
  hook.slots[SlotIndex(tail_before)] = {translated, shift, true};
}

// Notes Ctrl+Break as it is typed, lets the handler it replaced see the key as before, and
// gives the key it stored the framework's code.
void KeyboardHandler(pc::Registers& regs) {
  const uint8_t code = pc::PortIn8(kKeyboardDataPort);
  if (code == kBreakMakeCode && (pc::Peek8(pc::bda::kShiftFlags) & kbCtrlShift) != 0) {
    CtrlBreakHit = true;
  }
  const uint16_t tail_before = pc::Peek16(pc::bda::kKeyboardTail);
  pc::CallInterruptHandler(hook.saved_vector, regs);
  TranslateStoredKey(tail_before);
}

}  // namespace

void InitSysError() {
  if (hook.active) return;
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

bool ShiftStateOfStoredKey(uint16_t slot, uint16_t code, uint16_t& shift) {
  const StoredShift& stored = hook.slots[SlotIndex(slot)];
  if (!hook.active || !stored.known || AsStandardServiceReturnsIt(stored.code) != code) {
    return false;
  }
  shift = stored.shift;
  return true;
}
