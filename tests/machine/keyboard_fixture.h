#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace keyboard_test {

using Codes = std::vector<uint8_t>;

// Scan codes of the modifiers and locks, to keep the tables readable.
inline constexpr uint8_t kShift = 0x2A, kShiftUp = 0xAA;
inline constexpr uint8_t kCtrl = 0x1D, kCtrlUp = 0x9D;
inline constexpr uint8_t kAlt = 0x38, kAltUp = 0xB8;
inline constexpr uint8_t kCaps = 0x3A, kCapsUp = 0xBA;
inline constexpr uint8_t kNum = 0x45, kNumUp = 0xC5;
inline constexpr uint8_t kGrey = 0xE0;

// A machine with its BIOS keyboard, typed on through the keyboard controller and read through
// INT 16h.
class Keyboard {
 public:
  pc::Machine& machine() { return headless_.machine(); }
  void Type(const Codes& codes) { machine().keyboard_controller().PushScanCodes(codes); }

  // INT 16h with AH = function; returns the registers as the BIOS leaves them.
  pc::Registers Service(uint8_t function, uint16_t cx = 0) {
    pc::Registers regs;
    regs.set_ah(function);
    regs.cx = cx;
    pc::Intr(0x16, regs);
    return regs;
  }

  // The key the peek function (01h or 11h) offers; nothing when it reports none. When it offers
  // one, the read function (00h or 10h) must return and remove the same.
  std::optional<uint16_t> ReadKey(bool enhanced) {
    const pc::Registers peek = Service(enhanced ? 0x11 : 0x01);
    if (peek.zero()) return std::nullopt;
    const pc::Registers read = Service(enhanced ? 0x10 : 0x00);
    EXPECT_EQ(read.ax, peek.ax) << "peek and read disagree";
    return read.ax;
  }

  uint8_t Bda(uint16_t offset) { return pc::Peek8(pc::FarPointer{0x0040, offset}); }

  host::HeadlessHost headless_;
};

class BiosKeyboardTest : public testing::Test, protected Keyboard {};

using K = std::optional<uint16_t>;
inline constexpr std::nullopt_t kNone = std::nullopt;

}  // namespace keyboard_test
