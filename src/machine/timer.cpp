/*
 * Gives a timer whose tick count stays 0 and whose tick times are all one value-initialized
 * duration.
 */
#include "machine/timer.h"

namespace pc {

Timer::Timer(Memory& memory, HostLink& host) : memory_(memory), host_(host) {}
uint32_t Timer::Ticks() const { return 0; }
HostLink::Duration Timer::TimeOfTick(uint32_t) const { return {}; }
void Timer::BeforeTickRead() {}

}  // namespace pc
