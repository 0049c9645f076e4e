/*
 * Checks how a port table routes byte and word accesses to the device attached to a port range,
 * and what an unclaimed port does. The fixture attaches three recording devices with gaps between
 * them. Each test drives the ports, then compares the answers, the recorded writes or the logged
 * warnings.
 */
#include "machine/devices/io_ports.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "machine/machine_log.h"

namespace {

// A device that answers each IN with its own tag and keeps every OUT it is given.
class RecordingDevice : public pc::IoPortDevice {
 public:
  explicit RecordingDevice(uint8_t tag) : tag_(tag) {}
  uint8_t In(uint16_t) override { return tag_; }
  void Out(uint16_t port, uint8_t value) override { writes.emplace_back(port, value); }

  std::vector<std::pair<uint16_t, uint8_t>> writes;

 private:
  uint8_t tag_;
};

class IoPortsTest : public testing::Test {
 protected:
  IoPortsTest() {
    // Both ends of a range belong to it, so a single port is given twice.
    ports_.Attach(0x60, 0x60, keyboard_);
    ports_.Attach(0x3C0, 0x3CF, video_);
    ports_.Attach(0xFFFF, 0xFFFF, top_);
  }

  pc::MachineLog log_;
  // Must stay below log_: members are built in declaration order, and this one is given the log.
  pc::IoPorts ports_{log_};
  RecordingDevice keyboard_{0x11};
  RecordingDevice video_{0x22};
  RecordingDevice top_{0x33};
};

TEST_F(IoPortsTest, EachPortReachesTheDeviceOfItsRangeAndAnOpenPortReadsAllOnes) {
  const std::vector<std::pair<uint16_t, uint8_t>> reads{
      {0x5F, 0xFF},  {0x60, 0x11},  {0x61, 0xFF},   {0x3BF, 0xFF},  {0x3C0, 0x22},
      {0x3CF, 0x22}, {0x3D0, 0xFF}, {0xFFFE, 0xFF}, {0xFFFF, 0x33}, {0x0000, 0xFF}};
  for (const auto& [port, answer] : reads) EXPECT_EQ(ports_.In8(port), answer) << port;
}

TEST_F(IoPortsTest, AWordWritesItsLowByteToThePortAndItsHighByteToTheNext) {
  ports_.Out16(0x3C4, 0x0402);
  ports_.Out8(0x60, 0xAB);
  using Writes = std::vector<std::pair<uint16_t, uint8_t>>;
  EXPECT_EQ(video_.writes, (Writes{{0x3C4, 0x02}, {0x3C5, 0x04}}));
  EXPECT_EQ(keyboard_.writes, (Writes{{0x60, 0xAB}}));
}

TEST_F(IoPortsTest, AWriteToAnOpenPortIsDroppedWithOneWarning) {
  // Both writes to 80h share one warning, and 12h sent to 3D0h brings the second.
  ports_.Out8(0x80, 1);
  ports_.Out8(0x80, 2);
  ports_.Out16(0x3CF, 0x1234);  // the high byte goes to 3D0h, where nothing answers
  EXPECT_EQ(video_.writes.size(), 1u);
  EXPECT_EQ(log_.warnings().size(), 2u);
}

}  // namespace
