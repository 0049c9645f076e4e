#include "look/wait_ticks.h"

#include "machine/pc.h"

// When the loop finds the count unchanged the machine waits on the host for the next tick, so
// the loop does not spin on the processor, and the display shows what was drawn meanwhile.
void WaitTicks(uint16_t ticks) {
  const uint16_t start = pc::Peek16(pc::bda::kTickCount);
  while (static_cast<uint16_t>(pc::Peek16(pc::bda::kTickCount) - start) < ticks) {
  }
}
