/*
 * Follows scan codes from the keyboard controller to the keys a program reads. Tests push codes
 * into a headless machine, INT 09h runs the BIOS handler or a hook placed over it, and the
 * resulting keys are drained through INT 16h. Other tests hold bytes back, by disabling interrupts
 * or the keyboard, and check when they come through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

using Codes = std::vector<uint8_t>;

class KeyboardControllerTest : public testing::Test {
 protected:
  void Type(const Codes& codes) { machine().keyboard_controller().PushScanCodes(codes); }
  pc::Machine& machine() { return headless_.machine(); }

  // Empties the BIOS key buffer. Function 11h only peeks and sets the zero flag when no key is
  // there; function 10h then removes the key, and would wait for one if called on an empty buffer.
  // Each word holds the scan code above the character: 1E61h is scan code 1Eh with 'a' (61h).
  std::vector<uint16_t> BufferedKeys() {
    std::vector<uint16_t> keys;
    for (;;) {
      pc::Registers regs;
      regs.set_ah(0x11);
      pc::Intr(0x16, regs);
      if (regs.zero()) return keys;
      regs.set_ah(0x10);
      pc::Intr(0x16, regs);
      keys.push_back(regs.ax);
    }
  }

  host::HeadlessHost headless_;
};

// A program's INT 09h handler: it looks at the byte and, when told to, passes it on to the
// handler it replaced.
struct Hook {
  bool chain = true;
  pc::FarPointer old_vector;
  Codes seen;
  std::vector<uint8_t> status_before_read;
  int depth = 0;
  int deepest = 0;

  void Install() {
    // The old vector has to be saved before function 25h replaces it, or chaining would call this
    // hook itself.
    old_vector = Vector();
    pc::Registers regs;
    regs.ax = 0x2509;
    // The handler captures this, so the Hook must stay alive and in place until Remove has run.
    const pc::FarPointer self =
        pc::RegisterInterruptHandler("test hook", [this](pc::Registers& r) { Handle(r); });
    regs.ds = self.segment;
    regs.dx = self.offset;
    pc::Intr(0x21, regs);
  }
  // Puts back the vector saved at Install, whatever is current now, so stacked hooks must be
  // removed last one first.
  void Remove() {
    pc::Registers regs;
    regs.ax = 0x2509;
    regs.ds = old_vector.segment;
    regs.dx = old_vector.offset;
    pc::Intr(0x21, regs);
  }
  static pc::FarPointer Vector() {
    pc::Registers regs;
    regs.ax = 0x3509;
    pc::Intr(0x21, regs);
    return {regs.es, regs.bx};
  }
  void Handle(pc::Registers& regs) {
    deepest = std::max(deepest, ++depth);
    // Status is read before the data port, because reading 60h clears the "output buffer full"
    // bit.
    status_before_read.push_back(pc::PortIn8(0x64));
    seen.push_back(pc::PortIn8(0x60));
    if (chain) pc::CallInterruptHandler(old_vector, regs);
    // Lowered only after the chained handler returns, so a byte delivered during that call would
    // push deepest to 2.
    --depth;
  }
};

TEST_F(KeyboardControllerTest, ChainedHookSeesEveryByteAndTheBiosStillBuffersTheKeys) {
  Hook hook;
  hook.Install();
  const Codes codes{0xE0, 0x48, 0xE0, 0xC8, 0x38, 0x2D, 0xAD, 0xB8};  // grey Up, Alt+X
  Type(codes);
  EXPECT_EQ(hook.seen, codes);
  // Eight bytes give two keys, as releases (press code plus 80h) and the Alt press buffer nothing.
  EXPECT_EQ(BufferedKeys(), (std::vector<uint16_t>{0x48E0, 0x2D00}));
  EXPECT_EQ(hook.deepest, 1) << "a byte was delivered while the previous one was handled";
  for (uint8_t status : hook.status_before_read) EXPECT_EQ(status & 0x01, 0x01);

  hook.Remove();
  Type({0x1E, 0x9E});
  EXPECT_EQ(hook.seen.size(), codes.size()) << "the removed hook still runs";
  EXPECT_EQ(BufferedKeys(), std::vector<uint16_t>{0x1E61});
}

TEST_F(KeyboardControllerTest, HookThatDoesNotChainKeepsTheKeysFromTheBios) {
  Hook hook;
  hook.chain = false;
  hook.Install();
  Type({0x1E, 0x9E});
  EXPECT_EQ(hook.seen, (Codes{0x1E, 0x9E}));
  EXPECT_TRUE(BufferedKeys().empty());
  hook.Remove();
}

TEST_F(KeyboardControllerTest, TwoHooksChainInTheOrderTheyWereInstalled) {
  Hook first, second;
  first.Install();
  second.Install();
  Type({0x1E});
  EXPECT_EQ(first.seen, Codes{0x1E});
  EXPECT_EQ(second.seen, Codes{0x1E});
  EXPECT_EQ(BufferedKeys(), std::vector<uint16_t>{0x1E61});
  // Second restores the vector of first, and first restores the BIOS handler; the other order
  // would leave first installed.
  second.Remove();
  first.Remove();
  EXPECT_EQ(machine().interrupts().HandlerName(Hook::Vector()), "BIOS keyboard IRQ");
}

TEST_F(KeyboardControllerTest, ReadingTheDataPortEmptiesTheOutputBufferButKeepsTheByte) {
  pc::DisableInterrupts();  // the byte waits at the port, undelivered
  Type({0x1E});
  EXPECT_EQ(pc::PortIn8(0x64) & 0x01, 0x01);
  EXPECT_EQ(pc::PortIn8(0x60), 0x1E);
  EXPECT_EQ(pc::PortIn8(0x64) & 0x01, 0x00);
  EXPECT_EQ(pc::PortIn8(0x60), 0x1E);
  pc::EnableInterrupts();
}

TEST_F(KeyboardControllerTest, BytesWaitWhileInterruptsAreDisabled) {
  pc::DisableInterrupts();
  Type({0x1E, 0x9E, 0x30, 0xB0});
  EXPECT_TRUE(machine().keyboard_controller().HasPendingInput());
  EXPECT_TRUE(BufferedKeys().empty());
  pc::EnableInterrupts();
  EXPECT_FALSE(machine().keyboard_controller().HasPendingInput());
  EXPECT_EQ(BufferedKeys(), (std::vector<uint16_t>{0x1E61, 0x3062}));
}

TEST_F(KeyboardControllerTest, DisabledKeyboardHoldsItsBytesUntilEnabled) {
  pc::PortOut8(0x64, 0xAD);
  Type({0x1E});
  EXPECT_TRUE(BufferedKeys().empty());
  // A byte held back by a disabled keyboard does not count as pending, unlike one that waits for
  // interrupts.
  EXPECT_FALSE(machine().keyboard_controller().HasPendingInput());
  pc::PortOut8(0x64, 0xAE);
  EXPECT_EQ(BufferedKeys(), std::vector<uint16_t>{0x1E61});
  EXPECT_TRUE(machine().log().warnings().empty());
}

TEST_F(KeyboardControllerTest, OtherCommandsAreIgnoredWithOneWarning) {
  pc::PortOut8(0x64, 0xFE);  // pulse the reset line: no restart here
  pc::PortOut8(0x64, 0xFE);
  pc::PortOut8(0x60, 0xED);  // set the keyboard's lights
  // The repeated FEh shares one warning; the byte sent to port 60h has its own.
  EXPECT_EQ(machine().log().warnings().size(), 2u);
  Type({0x1E});
  EXPECT_EQ(BufferedKeys(), std::vector<uint16_t>{0x1E61});
}

}  // namespace
