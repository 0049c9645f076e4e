#include "screen/video_mode.h"

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "machine/devices/io_ports.h"
#include "machine/machine.h"

namespace {

// An input status register whose retrace bit never clears, as an open bus or an adapter without
// the colour status port reads.
class StuckRetrace : public pc::IoPortDevice {
 public:
  uint8_t In(uint16_t) override {
    ++reads;
    return 0xFF;
  }
  void Out(uint16_t, uint8_t) override {}
  int reads = 0;
};

TEST(WaitRetraceEnd, EndsAlsoWhereTheRetraceBitNeverClears) {
  host::HeadlessHost headless;
  StuckRetrace stuck;
  headless.machine().ports().Attach(0x3DA, 0x3DA, stuck);
  WaitRetraceEnd();
  EXPECT_GT(stuck.reads, 1);
}

}  // namespace
