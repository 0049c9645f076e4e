#pragma once

#include <cstdint>

// Waits until the BIOS timer tick count (0040:006C, about 18.2 ticks a second) has moved on by
// at least `ticks` since the call. The count's low word is compared as an unsigned 16-bit
// difference, so its wrap does no harm. Events are not looked at meanwhile.
void WaitTicks(uint16_t ticks);
