#pragma once

#include <cstdint>

#include "machine/host_link.h"

namespace pc {

class Memory;

// The system timer: the BIOS tick count at 0040:006C advances 1193182 / 65536 (about 18.2065)
// times a second of the host's machine time. The count in memory is brought up to date when a
// read of its low or high word begins. A program that waits for the count to move on reads it
// once to start from and then again and again: the second read of the low word in a row that
// finds the count unchanged is such a program polling, so the machine waits for the next tick on
// the host instead of letting the program spin.
class Timer {
 public:
  static constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
  static constexpr uint32_t kTickCountAddress = 0x46C;  // 0040:006C, a double word

  Timer(Memory& memory, HostLink& host);

  uint32_t Ticks() const;                              // ticks since power-on at the current time
  HostLink::Duration TimeOfTick(uint32_t tick) const;  // when that tick comes

 private:
  void BeforeTickRead(uint32_t linear);
  void WaitForTickAfter(uint32_t count);
  void WriteCount(uint32_t count);

  Memory& memory_;
  HostLink& host_;
  uint32_t last_seen_ = 0xFFFFFFFF;
  bool unchanged_before_ = false;  // the last read of the low word found the count unchanged
  bool waiting_ = false;  // a read during the wait (from the host's input) must not wait again
};

}  // namespace pc
