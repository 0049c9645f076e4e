#include "screen/video_mode.h"

#include "machine/pc.h"

namespace {
constexpr uint16_t kInputStatus1 = 0x3DA;
constexpr uint8_t kVerticalRetrace = 0x08;
// A vertical retrace lasts well under a thousand port reads on any PC; this many reads means
// the bit is stuck and waiting on is pointless.
constexpr int kMaxRetracePolls = 0x10000;
}  // namespace

void WaitRetraceEnd() {
  for (int polls = 0; polls < kMaxRetracePolls; ++polls) {
    if ((pc::PortIn8(kInputStatus1) & kVerticalRetrace) == 0) return;
  }
}
