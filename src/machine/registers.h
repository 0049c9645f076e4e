/*
 * Holds the register values and flags that a caller and an interrupt handler share, arguments
 * going in and results coming back in one object. Only the 16-bit words are stored; the byte
 * accessors cut their halves out of them or merge them in through four static helpers.
 */
#pragma once

#include <cstdint>

namespace pc {

// The register set as a PC passes it to an interrupt handler. Byte halves are reached
// through accessors so that AX and AL/AH can never disagree.
struct Registers {
  // All start at zero, so a caller need set only the registers that matter to its call.
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0;
  uint16_t ds = 0, es = 0;
  uint16_t flags = 0;

  // The masks are the processor's own bit positions in FLAGS: carry is bit 0, zero bit 6 and
  // interrupt enable bit 9.
  static constexpr uint16_t kCarryFlag = 0x0001;
  static constexpr uint16_t kZeroFlag = 0x0040;
  static constexpr uint16_t kInterruptFlag = 0x0200;

  static constexpr uint8_t Low(uint16_t r) { return static_cast<uint8_t>(r & 0xFF); }
  static constexpr uint8_t High(uint16_t r) { return static_cast<uint8_t>(r >> 8); }
  // Keeps the other half: with AX at 0x1234, set_al(0xFF) gives 0x12FF.
  static constexpr void SetLow(uint16_t& r, uint8_t v) {
    r = static_cast<uint16_t>((r & 0xFF00) | v);
  }
  // The byte moves up eight bits and the low half stays: with AX at 0x1234, set_ah(0x02) gives
  // 0x0234.
  static constexpr void SetHigh(uint16_t& r, uint8_t v) {
    r = static_cast<uint16_t>((r & 0x00FF) | (uint16_t{v} << 8));
  }

  constexpr uint8_t al() const { return Low(ax); }
  constexpr uint8_t ah() const { return High(ax); }
  constexpr uint8_t bl() const { return Low(bx); }
  constexpr uint8_t bh() const { return High(bx); }
  constexpr uint8_t cl() const { return Low(cx); }
  constexpr uint8_t ch() const { return High(cx); }
  constexpr uint8_t dl() const { return Low(dx); }
  constexpr uint8_t dh() const { return High(dx); }
  constexpr void set_al(uint8_t v) { SetLow(ax, v); }
  constexpr void set_ah(uint8_t v) { SetHigh(ax, v); }
  constexpr void set_bl(uint8_t v) { SetLow(bx, v); }
  constexpr void set_bh(uint8_t v) { SetHigh(bx, v); }
  constexpr void set_cl(uint8_t v) { SetLow(cx, v); }
  constexpr void set_ch(uint8_t v) { SetHigh(cx, v); }
  constexpr void set_dl(uint8_t v) { SetLow(dx, v); }
  constexpr void set_dh(uint8_t v) { SetHigh(dx, v); }

  constexpr bool carry() const { return (flags & kCarryFlag) != 0; }
  // Changes this one bit and leaves the others: flags of 0x0041 become 0x0040 when carry is
  // cleared. Many DOS functions report failure through it.
  constexpr void set_carry(bool on) {
    flags = static_cast<uint16_t>(on ? (flags | kCarryFlag) : (flags & ~kCarryFlag));
  }
  // INT 16h function 01h uses this flag to say that no key is waiting.
  constexpr bool zero() const { return (flags & kZeroFlag) != 0; }
  constexpr void set_zero(bool on) {
    flags = static_cast<uint16_t>(on ? (flags | kZeroFlag) : (flags & ~kZeroFlag));
  }
};

}  // namespace pc
