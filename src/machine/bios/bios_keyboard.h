#pragma once

#include <cstdint>
#include <optional>

#include "machine/bios/keyboard_buffer.h"
#include "machine/bios/scan_code_table.h"
#include "machine/registers.h"

namespace pc {

class Memory;
class IoPorts;
class Interrupts;
class HostLink;
class MachineLog;

// The BIOS keyboard: its INT 09h handler turns make and break codes (with E0 prefixes) and the
// shift state into key codes (scan code high, character low) in the BIOS keyboard buffer at
// 0040:001E, and INT 16h reads them (00h-02h, and the enhanced 10h-12h, which alone return F11,
// F12 and the other enhanced-only keys).
//
// Its state is the BIOS data area's: the shift flags at 0040:0017 and 0040:0018, the Alt+keypad
// accumulator at 0040:0019, the enhanced keyboard flags at 0040:0096 and the buffer.
class BiosKeyboard {
 public:
  BiosKeyboard(Memory& memory, IoPorts& ports, Interrupts& interrupts, HostLink& host,
               MachineLog& log);

  void HandleIrq(Registers& regs);      // the BIOS INT 09h handler
  void HandleService(Registers& regs);  // INT 16h

  KeyboardBuffer& buffer() { return buffer_; }

 private:
  void HandleScanCode(uint8_t code);
  bool HandleShiftKey(uint8_t make, bool grey, bool released);
  bool HandleLockKey(uint8_t make, bool grey, bool released);
  void HandleKeyDown(uint8_t make, bool grey);
  bool HandleInsertKey(uint16_t key_code);
  void HandleBreak();
  void EndAltKeypadEntry();
  void Store(uint16_t key_code);
  ShiftState CurrentShiftState();

  std::optional<uint16_t> NextKey(bool enhanced, bool remove);
  uint16_t WaitForKey(bool enhanced);
  void PeekKey(Registers& regs, bool enhanced);
  uint8_t ExtendedShiftFlags();

  Memory& memory_;
  IoPorts& ports_;
  Interrupts& interrupts_;
  HostLink& host_;
  MachineLog& log_;
  KeyboardBuffer buffer_;
  int pause_bytes_left_ = 0;  // the Pause key's E1 sequence still to be swallowed
};

}  // namespace pc
