#include "machine/devices/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

using std::chrono::nanoseconds;

// A host whose clock stands still except when the machine waits for a deadline; it records
// every wait.
class ClockHost final : public pc::HostLink {
 public:
  struct Wait {
    std::optional<Duration> deadline;
    WaitKind kind;
  };

  Duration Now() override { return now; }
  void WaitForInput(std::optional<Duration> deadline, WaitKind kind) override {
    waits.push_back({deadline, kind});
    if (deadline && *deadline > now) now = *deadline;
  }
  bool ShowsRedefinedGlyphs() const override { return true; }

  Duration now{};
  std::vector<Wait> waits;
};

class TimerTest : public testing::Test {
 protected:
  static uint16_t ReadLowWord() { return pc::Peek16(pc::bda::kTickCount); }
  static uint32_t ReadCount() {
    const uint16_t low = pc::Peek16(pc::bda::kTickCount);
    const uint16_t high = pc::Peek16(pc::bda::kTickCount + 2);
    return (uint32_t{high} << 16) | low;
  }

  ClockHost host_;
  pc::Machine machine_{host_};
};

struct TickCase {
  uint32_t tick;
  int64_t nanoseconds;  // when it comes: 65536 / 1193182 s per tick, rounded up
};

class TickTimes : public TimerTest, public testing::WithParamInterface<TickCase> {};

TEST_P(TickTimes, TickComesAtItsTimeAndNotANanosecondBefore) {
  const TickCase& c = GetParam();
  EXPECT_EQ(machine_.timer().TimeOfTick(c.tick), nanoseconds(c.nanoseconds));
  host_.now = nanoseconds(c.nanoseconds);
  EXPECT_EQ(machine_.timer().Ticks(), c.tick);
  host_.now = nanoseconds(c.nanoseconds - 1);
  EXPECT_EQ(machine_.timer().Ticks(), c.tick - 1);
}

INSTANTIATE_TEST_SUITE_P(Ticks, TickTimes,
                         testing::Values(TickCase{1, 54'925'402}, TickCase{2, 109'850'803},
                                         TickCase{18, 988'657'221}, TickCase{19, 1'043'582'622},
                                         TickCase{65'543, 3'599'975'567'852},        // an hour
                                         TickCase{1'573'040, 86'399'853'031'642}));  // a day

TEST_F(TimerTest, AdvancesAboutEighteenTimesASecond) {
  host_.now = std::chrono::seconds(1);
  EXPECT_EQ(ReadLowWord(), 18);
  host_.now = std::chrono::seconds(10);
  EXPECT_EQ(ReadLowWord(), 182);
  EXPECT_TRUE(host_.waits.empty()) << "a count that moved on is no reason to wait";
}

TEST_F(TimerTest, CountInMemoryIsADoubleWordReadInTwoWords) {
  host_.now = std::chrono::hours(2);  // 131086 ticks: past the low word
  EXPECT_EQ(ReadCount(), 131'086u);
  EXPECT_EQ(pc::Peek8(pc::bda::kTickCount + 2), 0x02);
}

// The first read that finds the count unchanged may be a program taking the count it will wait
// from; the second in a row is polling.
TEST_F(TimerTest, UnchangedCountReadTwiceWaitsOnTheHostForTheNextTick) {
  host_.now = std::chrono::milliseconds(100);  // tick 1
  EXPECT_EQ(ReadLowWord(), 1);
  EXPECT_EQ(ReadLowWord(), 1);
  EXPECT_TRUE(host_.waits.empty());
  EXPECT_EQ(ReadLowWord(), 2);
  ASSERT_EQ(host_.waits.size(), 1u);
  EXPECT_EQ(host_.waits[0].kind, pc::HostLink::WaitKind::kClockPoll);
  EXPECT_EQ(host_.waits[0].deadline, machine_.timer().TimeOfTick(2));
}

// A program waiting N ticks in a loop of its own, as a pause between two drawings does: every
// second read that finds the count unchanged waits for the next tick, so the loop ends after one
// wait per tick and the host's clock stands exactly at the last tick.
TEST_F(TimerTest, ProgramPollingLoopWaitsOncePerTick) {
  constexpr uint16_t kTicks = 5;
  const uint16_t start = ReadLowWord();
  // Bounded, so that a machine that lets the program spin fails here instead of hanging.
  int reads = 0;
  while (static_cast<uint16_t>(ReadLowWord() - start) < kTicks && reads < 100) ++reads;
  EXPECT_EQ(reads, 2 * kTicks - 1);
  EXPECT_EQ(host_.waits.size(), size_t{kTicks});
  EXPECT_EQ(host_.now, machine_.timer().TimeOfTick(kTicks));
}

// A wait of one tick that follows another at once takes its start count in the tick the first
// wait ended in; that read used to wait for the next tick already, so each such wait took two.
TEST_F(TimerTest, WaitRightAfterAWaitStillTakesOneTick) {
  for (uint16_t wait = 1; wait <= 3; ++wait) {
    const uint16_t start = ReadLowWord();
    for (int reads = 0; static_cast<uint16_t>(ReadLowWord() - start) < 1;) {
      ASSERT_LT(++reads, 100) << "the clock does not move while the program polls";
    }
    EXPECT_EQ(host_.now, machine_.timer().TimeOfTick(wait)) << "wait " << wait;
  }
}

TEST_F(TimerTest, HighWordAloneDoesNotWait) {
  pc::Peek16(pc::bda::kTickCount + 2);
  pc::Peek16(pc::bda::kTickCount + 2);
  EXPECT_TRUE(host_.waits.empty());
}

// With the headless host the wait is on its virtual clock, which jumps to the deadline.
TEST(TimerOnHeadlessHost, PollingMovesTheVirtualClock) {
  host::HeadlessHost headless;
  const uint16_t start = pc::Peek16(pc::bda::kTickCount);
  for (int reads = 0; static_cast<uint16_t>(pc::Peek16(pc::bda::kTickCount) - start) < 18;) {
    ASSERT_LT(++reads, 100) << "the clock does not move while the program polls";
  }
  EXPECT_EQ(headless.Now(), headless.machine().timer().TimeOfTick(start + 18u));
}

}  // namespace
