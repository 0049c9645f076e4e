#include "machine/devices/timer.h"

#include "machine/devices/memory.h"

namespace pc {

namespace {

// The timer chip counts 1193182 Hz clocks; the BIOS tick is one full turn of its 16-bit counter.
constexpr uint64_t kClocksPerSecond = 1193182;
constexpr uint64_t kClocksPerTick = 65536;
constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

// Whole and fractional seconds apart, so that the products stay inside 64 bits for any uptime.
uint64_t ClocksAt(uint64_t nanoseconds) {
  const uint64_t seconds = nanoseconds / kNanosecondsPerSecond;
  const uint64_t rest = nanoseconds % kNanosecondsPerSecond;
  return seconds * kClocksPerSecond + rest * kClocksPerSecond / kNanosecondsPerSecond;
}

// The first nanosecond at which the chip has counted `clocks`.
uint64_t NanosecondsAt(uint64_t clocks) {
  const uint64_t seconds = clocks / kClocksPerSecond;
  const uint64_t rest = clocks % kClocksPerSecond;
  return seconds * kNanosecondsPerSecond +
         (rest * kNanosecondsPerSecond + kClocksPerSecond - 1) / kClocksPerSecond;
}

}  // namespace

Timer::Timer(Memory& memory, HostLink& host) : memory_(memory), host_(host) {
  // A word read of the count starts at 006C and a double word read at 006C and 006E; the count is
  // brought up to date at those bytes only, so the bytes of one read always agree.
  memory_.ObserveReads(kTickCountAddress, kTickCountAddress,
                       [this] { BeforeTickRead(kTickCountAddress); });
  memory_.ObserveReads(kTickCountAddress + 2, kTickCountAddress + 2,
                       [this] { BeforeTickRead(kTickCountAddress + 2); });
}

uint32_t Timer::Ticks() const {
  const auto now = host_.Now().count();
  if (now <= 0) return 0;
  return static_cast<uint32_t>(ClocksAt(static_cast<uint64_t>(now)) / kClocksPerTick);
}

HostLink::Duration Timer::TimeOfTick(uint32_t tick) const {
  return HostLink::Duration(static_cast<int64_t>(NanosecondsAt(uint64_t{tick} * kClocksPerTick)));
}

void Timer::BeforeTickRead(uint32_t linear) {
  uint32_t count = Ticks();
  // Only the low word's read counts as polling: the high word is read right after it. A program
  // that waits for the count to move on reads it once to start from, and that read may come
  // right after an earlier wait: the second read in a row that finds the count unchanged is the
  // one that polls.
  if (linear == kTickCountAddress && count == last_seen_ && !waiting_) {
    if (unchanged_before_) {
      WaitForTickAfter(count);
      count = Ticks();
    }
    unchanged_before_ = count == last_seen_;
  } else if (linear == kTickCountAddress) {
    unchanged_before_ = false;
  }
  last_seen_ = count;
  WriteCount(count);
}

void Timer::WaitForTickAfter(uint32_t count) {
  struct WaitingFlag {
    explicit WaitingFlag(bool& waiting_flag) : flag(waiting_flag) { flag = true; }
    ~WaitingFlag() { flag = false; }
    bool& flag;
  } waiting(waiting_);
  host_.WaitForInput(TimeOfTick(count + 1), HostLink::WaitKind::kClockPoll);
}

void Timer::WriteCount(uint32_t count) {
  memory_.Write16(kTickCountAddress, static_cast<uint16_t>(count & 0xFFFF));
  memory_.Write16(kTickCountAddress + 2, static_cast<uint16_t>(count >> 16));
}

}  // namespace pc
