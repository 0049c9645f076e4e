#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

using pc::FarPointer;

// What a word write leaves behind: the four planes, the screen's first cell and the RAM on
// either side of the place written.
struct After {
  std::vector<uint8_t> planes;
  std::pair<uint8_t, uint8_t> first_cell;
  std::vector<uint8_t> ram_around;
  bool operator==(const After&) const = default;
};

template <typename Write>
After AfterWriting(const std::vector<std::pair<uint16_t, uint16_t>>& setup, FarPointer at,
                   Write write) {
  host::HeadlessHost headless;
  for (const auto& [port, value] : setup) pc::PortOut16(port, value);
  write();
  After after;
  const auto& vga = headless.machine().vga();
  for (int plane = 0; plane < pc::Vga::kPlaneCount; ++plane) {
    after.planes.insert(after.planes.end(), vga.Plane(plane).begin(), vga.Plane(plane).end());
  }
  after.first_cell = {headless.CharacterAt(0, 0), headless.AttributeAt(0, 0)};
  for (uint32_t linear = at.Linear() - 2; linear < at.Linear() + 4; ++linear) {
    after.ram_around.push_back(headless.machine().memory().Read8(linear & 0xFFFFF));
  }
  after.ram_around.push_back(headless.machine().memory().Read8(FarPointer{at.segment, 0}));
  return after;
}

// A word goes where its low byte and then its high byte written one by one would go (the high
// byte at the next linear address, even past the segment's end): in text
// mode, with the character generator mapped for a glyph's load and with all planes enabled;
// in RAM, at the segment's end and across the video window's end.
TEST(WordWrite, LandsAsItsTwoBytesOneByOneWould) {
  const std::pair<const char*, FarPointer> places[] = {
      {"a text cell", {0xB800, 0x0000}},  {"across two cells", {0xB800, 0x00A1}},
      {"a glyph slot", {0xA000, 0x0820}}, {"the window's end", {0xB800, 0x7FFF}},
      {"RAM", {0x2000, 0x0100}},          {"the segment's end", {0x2000, 0xFFFF}}};
  const std::pair<const char*, std::vector<std::pair<uint16_t, uint16_t>>> setups[] = {
      {"text mode", {}},
      {"plane 2 mapped",
       {{0x3C4, 0x0402}, {0x3C4, 0x0704}, {0x3CE, 0x0204}, {0x3CE, 0x0005}, {0x3CE, 0x0006}}},
      {"all planes enabled", {{0x3C4, 0x0F02}}}};
  constexpr uint16_t kWord = 0x1F41;
  for (const auto& [place, place_at] : places) {
    const FarPointer at = place_at;  // a variable of its own, for the lambdas to capture
    for (const auto& [setup_name, setup] : setups) {
      SCOPED_TRACE(std::string(place) + ", " + setup_name);
      const After by_word = AfterWriting(setup, at, [at] { pc::Poke16(at, kWord); });
      const After by_byte = AfterWriting(setup, at, [at] {
        pc::Memory& memory = pc::Machine::Current().memory();
        memory.Write8(at.Linear(), kWord & 0xFF);
        memory.Write8(at.Linear() + 1, kWord >> 8);
      });
      EXPECT_EQ(by_word, by_byte);
    }
  }
}

}  // namespace
