#include "machine/bios/bios_keyboard.h"

#include "machine/devices/interrupts.h"
#include "machine/devices/io_ports.h"
#include "machine/devices/keyboard_controller.h"
#include "machine/devices/memory.h"
#include "machine/machine_log.h"
#include "machine/pc.h"

namespace pc {

namespace {

constexpr FarPointer kAltKeypadValue{0x0040, 0x0019};
constexpr FarPointer kBreakFlag{0x0040, 0x0071};
constexpr uint8_t kBreakSeen = 0x80;
constexpr uint8_t kCtrlBreakVector = 0x1B;

// 0040:0017
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
constexpr uint8_t kInsertActive = 0x80;
// 0040:0018
constexpr uint8_t kLeftCtrlDown = 0x01;
constexpr uint8_t kLeftAltDown = 0x02;
constexpr uint8_t kSysReqDown = 0x04;
constexpr uint8_t kInsertDown = 0x80;
// 0040:0017 (toggle in force) and 0040:0018 (key held) share these positions.
constexpr uint8_t kScrollLock = 0x10;
constexpr uint8_t kNumLock = 0x20;
constexpr uint8_t kCapsLock = 0x40;
// 0040:0096
constexpr uint8_t kLastWasE1 = 0x01;
constexpr uint8_t kLastWasE0 = 0x02;
constexpr uint8_t kRightCtrlDown = 0x04;
constexpr uint8_t kRightAltDown = 0x08;
constexpr uint8_t kEnhancedKeyboard = 0x10;

// Make codes.
constexpr uint8_t kCtrlKey = 0x1D;
constexpr uint8_t kLeftShiftKey = 0x2A;
constexpr uint8_t kRightShiftKey = 0x36;
constexpr uint8_t kPrintScreenKey = 0x37;  // after E0
constexpr uint8_t kAltKey = 0x38;
constexpr uint8_t kCapsLockKey = 0x3A;
constexpr uint8_t kNumLockKey = 0x45;
constexpr uint8_t kScrollLockKey = 0x46;  // after E0: Ctrl+Pause, which is Break
constexpr uint8_t kInsKey = 0x52;
constexpr uint8_t kDelKey = 0x53;
constexpr uint8_t kSysReqKey = 0x54;  // Alt+Print Screen

constexpr uint8_t kPrefixE0 = 0xE0;
constexpr uint8_t kPrefixE1 = 0xE1;  // the Pause key: E1 1D 45 E1 9D C5
constexpr int kPauseBytesAfterPrefix = 2;
constexpr uint8_t kReleased = 0x80;

void SetBits(Memory& memory, FarPointer flags, uint8_t bits, bool on) {
  const uint8_t value = memory.Read8(flags);
  memory.Write8(flags, static_cast<uint8_t>(on ? value | bits : value & ~bits));
}

bool AnyBits(Memory& memory, FarPointer flags, uint8_t bits) {
  return (memory.Read8(flags) & bits) != 0;
}

}  // namespace

BiosKeyboard::BiosKeyboard(Memory& memory, IoPorts& ports, Interrupts& interrupts, HostLink& host,
                           MachineLog& log)
    : memory_(memory),
      ports_(ports),
      interrupts_(interrupts),
      host_(host),
      log_(log),
      buffer_(memory) {
  buffer_.Reset();
  // Num Lock starts off, so that the keypad's keys without E0 are cursor keys.
  memory.Write8(bda::kShiftFlags, 0);
  memory.Write8(bda::kShiftFlags2, 0);
  memory.Write8(kAltKeypadValue, 0);
  memory.Write8(bda::kKeyboardFlags3, kEnhancedKeyboard);
}

void BiosKeyboard::HandleIrq(Registers&) {
  HandleScanCode(ports_.In8(KeyboardController::kDataPort));
}

void BiosKeyboard::HandleScanCode(uint8_t code) {
  if (pause_bytes_left_ > 0) {
    if (--pause_bytes_left_ == 0) SetBits(memory_, bda::kKeyboardFlags3, kLastWasE1, false);
    return;
  }
  if (code == kPrefixE1) {
    pause_bytes_left_ = kPauseBytesAfterPrefix;
    SetBits(memory_, bda::kKeyboardFlags3, kLastWasE1, true);
    return;
  }
  if (code == kPrefixE0) {
    SetBits(memory_, bda::kKeyboardFlags3, kLastWasE0, true);
    return;
  }
  const bool grey = AnyBits(memory_, bda::kKeyboardFlags3, kLastWasE0);
  SetBits(memory_, bda::kKeyboardFlags3, kLastWasE0, false);
  const bool released = (code & kReleased) != 0;
  const auto make = static_cast<uint8_t>(code & ~kReleased);
  // The keyboard wraps grey keys in made-up Shift codes (E0 2A, E0 AA, ...) to undo Num Lock or
  // Shift; the BIOS tells the grey keys apart by their prefix and ignores these.
  if (grey && (make == kLeftShiftKey || make == kRightShiftKey)) return;
  if (HandleShiftKey(make, grey, released) || HandleLockKey(make, grey, released)) return;
  if (released) {
    if (make == kInsKey) SetBits(memory_, bda::kShiftFlags2, kInsertDown, false);
    return;
  }
  HandleKeyDown(make, grey);
}

bool BiosKeyboard::HandleShiftKey(uint8_t make, bool grey, bool released) {
  const bool down = !released;
  switch (make) {
    case kLeftShiftKey:
      SetBits(memory_, bda::kShiftFlags, kLeftShift, down);
      return true;
    case kRightShiftKey:
      SetBits(memory_, bda::kShiftFlags, kRightShift, down);
      return true;
    case kCtrlKey:
      if (grey) {
        SetBits(memory_, bda::kKeyboardFlags3, kRightCtrlDown, down);
      } else {
        SetBits(memory_, bda::kShiftFlags2, kLeftCtrlDown, down);
      }
      SetBits(memory_, bda::kShiftFlags, kCtrl,
              AnyBits(memory_, bda::kShiftFlags2, kLeftCtrlDown) ||
                  AnyBits(memory_, bda::kKeyboardFlags3, kRightCtrlDown));
      return true;
    case kAltKey: {
      if (grey) {
        SetBits(memory_, bda::kKeyboardFlags3, kRightAltDown, down);
      } else {
        SetBits(memory_, bda::kShiftFlags2, kLeftAltDown, down);
      }
      const bool alt = AnyBits(memory_, bda::kShiftFlags2, kLeftAltDown) ||
                       AnyBits(memory_, bda::kKeyboardFlags3, kRightAltDown);
      SetBits(memory_, bda::kShiftFlags, kAlt, alt);
      if (!alt) EndAltKeypadEntry();
      return true;
    }
    case kSysReqKey:
      if (grey) return false;
      SetBits(memory_, bda::kShiftFlags2, kSysReqDown, down);
      return true;
    default:
      return false;
  }
}

bool BiosKeyboard::HandleLockKey(uint8_t make, bool grey, bool released) {
  uint8_t bit = 0;
  switch (make) {
    case kCapsLockKey:
      bit = kCapsLock;
      break;
    case kNumLockKey:
      bit = kNumLock;
      break;
    case kScrollLockKey:
      if (grey || CurrentShiftState().ctrl) return false;  // Break, not Scroll Lock
      bit = kScrollLock;
      break;
    default:
      return false;
  }
  if (released) {
    SetBits(memory_, bda::kShiftFlags2, bit, false);
  } else if (!AnyBits(memory_, bda::kShiftFlags2, bit)) {
    // Toggle on the first make only; the keyboard's repeats of a held key change nothing.
    SetBits(memory_, bda::kShiftFlags2, bit, true);
    memory_.Write8(bda::kShiftFlags, static_cast<uint8_t>(memory_.Read8(bda::kShiftFlags) ^ bit));
  }
  return true;
}

void BiosKeyboard::HandleKeyDown(uint8_t make, bool grey) {
  const ShiftState state = CurrentShiftState();
  if (state.alt && !grey) {
    if (const auto digit = KeypadDigit(make)) {
      memory_.Write8(kAltKeypadValue,
                     static_cast<uint8_t>(memory_.Read8(kAltKeypadValue) * 10 + *digit));
      return;
    }
  }
  if (state.alt) memory_.Write8(kAltKeypadValue, 0);  // any other key ends the entry unfinished
  // Ctrl+Alt+Del restarts a PC; this machine does not, and the keys give nothing.
  if (make == kDelKey && state.ctrl && state.alt) return;
  if (make == kScrollLockKey) {
    HandleBreak();
    return;
  }
  // Print Screen would print the screen through INT 05h; there is no printer.
  if (grey && make == kPrintScreenKey) return;
  const auto key_code = StoredKeyCode(make, grey, state);
  if (!key_code) return;
  if (make == kInsKey && !HandleInsertKey(*key_code)) return;
  Store(*key_code);
}

// The Ins key as a function key toggles the insert state and gives its key; repeats while it is
// held give nothing. As keypad 0, or with Ctrl or Alt, it is an ordinary key.
bool BiosKeyboard::HandleInsertKey(uint16_t key_code) {
  const bool insert_function = (key_code >> 8) == kInsKey && (key_code & 0xFF) != '0';
  if (!insert_function) return true;
  if (AnyBits(memory_, bda::kShiftFlags2, kInsertDown)) return false;
  SetBits(memory_, bda::kShiftFlags2, kInsertDown, true);
  memory_.Write8(bda::kShiftFlags,
                 static_cast<uint8_t>(memory_.Read8(bda::kShiftFlags) ^ kInsertActive));
  return true;
}

// Ctrl+Break (Ctrl+Scroll Lock, or Ctrl+Pause, which sends E0 46): the buffer is emptied, the
// break flag set, INT 1Bh called, and the key code 0000h stored.
void BiosKeyboard::HandleBreak() {
  buffer_.Clear();
  SetBits(memory_, kBreakFlag, kBreakSeen, true);
  Interrupts& interrupts = interrupts_;
  if (!interrupts.Vector(kCtrlBreakVector).IsNil()) {
    Registers regs;
    interrupts.Raise(kCtrlBreakVector, regs);
  }
  Store(0x0000);
}

// Alt released after keypad digits: their value, modulo 256, is the character of a key with
// scan code 0.
void BiosKeyboard::EndAltKeypadEntry() {
  const uint8_t value = memory_.Read8(kAltKeypadValue);
  memory_.Write8(kAltKeypadValue, 0);
  if (value != 0) Store(value);
}

void BiosKeyboard::Store(uint16_t key_code) {
  // A full buffer loses the key; a PC would beep.
  if (!buffer_.Put(key_code)) log_.WarnOnce("key lost: the keyboard buffer was full");
}

ShiftState BiosKeyboard::CurrentShiftState() {
  const uint8_t flags = memory_.Read8(bda::kShiftFlags);
  return {.shift = (flags & (kLeftShift | kRightShift)) != 0,
          .ctrl = (flags & kCtrl) != 0,
          .alt = (flags & kAlt) != 0,
          .caps_lock = (flags & kCapsLock) != 0,
          .num_lock = (flags & kNumLock) != 0};
}

// INT 16h 12h's AH: which shift keys are held, left and right apart.
uint8_t BiosKeyboard::ExtendedShiftFlags() {
  const uint8_t held = memory_.Read8(bda::kShiftFlags2);
  const uint8_t right = memory_.Read8(bda::kKeyboardFlags3) & (kRightCtrlDown | kRightAltDown);
  const uint8_t sys_req = (held & kSysReqDown) != 0 ? 0x80 : 0x00;
  return static_cast<uint8_t>(sys_req | (held & (kCapsLock | kNumLock | kScrollLock)) | right |
                              (held & (kLeftCtrlDown | kLeftAltDown)));
}

}  // namespace pc
