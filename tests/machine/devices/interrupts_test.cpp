#include "machine/devices/interrupts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

constexpr uint8_t kVector = 0x0B;  // IRQ 3, which nothing else in the machine uses

class InterruptDelivery : public testing::Test {
 protected:
  InterruptDelivery() {
    interrupts().SetVector(kVector,
                           interrupts().RegisterHandler("test IRQ", [this](pc::Registers&) {
                             seen_.push_back(interrupts().enabled());
                             if (throw_) throw std::runtime_error("handler left by an exception");
                           }));
  }
  pc::Interrupts& interrupts() { return headless_.machine().interrupts(); }

  host::HeadlessHost headless_;
  std::vector<bool> seen_;  // the interrupt flag as each handler call found it
  bool throw_ = false;
};

TEST_F(InterruptDelivery, RunsAtOnceWithInterruptsOffDuringTheHandler) {
  interrupts().RequestHardwareInterrupt(kVector);
  EXPECT_EQ(seen_, std::vector<bool>{false});
  EXPECT_TRUE(interrupts().enabled());
}

TEST_F(InterruptDelivery, WaitsForStiWhileInterruptsAreOff) {
  pc::DisableInterrupts();
  interrupts().RequestHardwareInterrupt(kVector);
  EXPECT_TRUE(seen_.empty());
  EXPECT_FALSE(interrupts().enabled());
  pc::EnableInterrupts();
  EXPECT_EQ(seen_.size(), 1u);
}

// Regression: a handler leaving by an exception (a test host ending its script) once left the
// machine with interrupts off and deaf to every later request.
TEST_F(InterruptDelivery, AHandlerThatThrowsLeavesTheMachineTakingInterrupts) {
  throw_ = true;
  EXPECT_THROW(interrupts().RequestHardwareInterrupt(kVector), std::runtime_error);
  EXPECT_TRUE(interrupts().enabled());
  throw_ = false;
  interrupts().RequestHardwareInterrupt(kVector);
  EXPECT_EQ(seen_.size(), 2u);
}

TEST_F(InterruptDelivery, SoftwareInterruptsAreLoggedWithTheirAx) {
  headless_.machine().log().SetRecording(true);
  pc::Registers regs;
  regs.ax = 0x0F00;
  pc::Intr(0x10, regs);
  ASSERT_FALSE(headless_.machine().log().entries().empty());
  EXPECT_EQ(pc::Describe(headless_.machine().log().entries().front()), "int 10 ax=0F00");
}

// Each handler answers at its own address, a handler that registers another while it runs
// carries on and the new one answers at once, and an address that names no handler, next to
// one or between two, is an IRET.
TEST(InterruptHandlers, EachAnswersAtItsOwnAddressOnly) {
  host::HeadlessHost headless;
  pc::Interrupts& interrupts = headless.machine().interrupts();
  std::vector<std::string> calls;
  pc::FarPointer inner;
  const pc::FarPointer outer = interrupts.RegisterHandler("outer", [&](pc::Registers&) {
    calls.push_back("outer before");
    inner = interrupts.RegisterHandler("inner", [&](pc::Registers&) { calls.push_back("inner"); });
    calls.push_back("outer after");
  });
  pc::Registers regs;
  interrupts.CallHandler(outer, regs);
  interrupts.CallHandler(inner, regs);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer before", "outer after", "inner"}));
  EXPECT_NE(inner, outer);
  EXPECT_EQ(interrupts.HandlerName(inner), "inner");
  EXPECT_EQ(interrupts.HandlerName(outer), "outer");
  const size_t warnings_before = headless.machine().log().warnings().size();
  for (const pc::FarPointer stray : {inner + 1, inner + 0x10, pc::FarPointer{0x0000, inner.offset},
                                     pc::FarPointer{pc::Interrupts::kHandlerSegment, 0x0000}}) {
    EXPECT_EQ(interrupts.HandlerName(stray), "") << stray.segment << ":" << stray.offset;
    interrupts.CallHandler(stray, regs);
  }
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(headless.machine().log().warnings().size(), warnings_before + 1);
}

}  // namespace
