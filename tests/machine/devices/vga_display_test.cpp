#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/devices/vga.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

// What a display shows of the cursor and the blink switch, in a form a failure reads well.
std::string Describe(const pc::Vga::Cursor& cursor, bool blink) {
  return "cursor at " + std::to_string(cursor.row) + "," + std::to_string(cursor.column) +
         " lines " + std::to_string(cursor.start_line) + "-" + std::to_string(cursor.end_line) +
         (cursor.visible ? " shown" : " hidden") + (blink ? ", blink" : ", bright backgrounds");
}

// A display that, as the terminal host does, reads the VGA's display side again only when its
// change count has moved since the last picture.
class Display {
 public:
  explicit Display(host::HeadlessHost& host) : host_(host) {}

  const std::string& Shown() {
    const uint64_t changes = host_.machine().vga().change_count();
    if (!presented_changes_ || *presented_changes_ != changes) {
      presented_changes_ = changes;
      picture_ = Describe(host_.Cursor(), host_.BlinkEnabled());
    }
    return picture_;
  }

 private:
  host::HeadlessHost& host_;
  std::optional<uint64_t> presented_changes_;
  std::string picture_;
};

struct PortWrite {
  uint16_t port;
  uint8_t value;
};

// The attribute controller takes index and data through one port (its flip-flop is put on the
// index before each case). Index 10h is Mode Control, with bit 5 (palette address source) set
// so that the screen stays on.
std::vector<PortWrite> ModeControl(uint8_t value) {
  return {{0x3C0, 0x30}, {0x3C0, value}};
}

struct Case {
  const char* name;
  std::vector<PortWrite> writes;
  const char* shown;
};

TEST(VgaDisplay, CursorAndBlinkWritesThroughThePortsReachTheDisplay) {
  host::HeadlessHost host;
  Display display(host);
  ASSERT_EQ(display.Shown(), "cursor at 0,0 lines 14-15 shown, blink") << "mode 3 at power-on";
  const std::vector<Case> cases = {
      {"cursor start line",
       {{0x3D4, 0x0A}, {0x3D5, 0x0B}},
       "cursor at 0,0 lines 11-15 shown, blink"},
      {"cursor end line", {{0x3D4, 0x0B}, {0x3D5, 0x0C}}, "cursor at 0,0 lines 11-12 shown, blink"},
      {"cursor off bit", {{0x3D4, 0x0A}, {0x3D5, 0x2B}}, "cursor at 0,0 lines 11-12 hidden, blink"},
      {"cursor on again", {{0x3D4, 0x0A}, {0x3D5, 0x0B}}, "cursor at 0,0 lines 11-12 shown, blink"},
      {"cursor location low",
       {{0x3D4, 0x0F}, {0x3D5, 0xA5}},
       "cursor at 2,5 lines 11-12 shown, blink"},
      {"cursor location high",
       {{0x3D4, 0x0E}, {0x3D5, 0x01}},
       "cursor at 5,21 lines 11-12 shown, blink"},
      {"blink bit cleared", ModeControl(0x04),
       "cursor at 5,21 lines 11-12 shown, bright backgrounds"},
      {"blink bit set", ModeControl(0x0C), "cursor at 5,21 lines 11-12 shown, blink"},
  };
  for (const Case& c : cases) {
    pc::PortIn8(0x3DA);
    for (const PortWrite& write : c.writes) pc::PortOut8(write.port, write.value);
    EXPECT_EQ(display.Shown(), c.shown) << c.name;
  }
}

}  // namespace
