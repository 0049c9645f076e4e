#include "machine/devices/vga.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

using pc::FarPointer;

// One 16-bit OUT of the glyph-slot sequence: index in the low byte, value in the high byte.
struct PortWrite {
  uint16_t port;
  uint16_t value;
};

const std::vector<PortWrite> kToPlaneTwo{
    {0x3C4, 0x0402}, {0x3C4, 0x0704}, {0x3CE, 0x0204}, {0x3CE, 0x0005}, {0x3CE, 0x0006}};
const std::vector<PortWrite> kBackToText{
    {0x3C4, 0x0302}, {0x3C4, 0x0304}, {0x3CE, 0x0004}, {0x3CE, 0x1005}, {0x3CE, 0x0E06}};

constexpr uint8_t kCode = 0x41;
constexpr uint8_t kPattern[4] = {0x81, 0x42, 0x24, 0x18};

class VgaDecode : public testing::Test {
 protected:
  void FillText() {
    for (uint16_t cell = 0; cell < 80 * 25; ++cell) {
      pc::Poke16({0xB800, static_cast<uint16_t>(cell * 2)},
                 static_cast<uint16_t>(0x1E00 | (cell & 0x7F)));
    }
  }
  bool TextIntact() {
    for (uint16_t cell = 0; cell < 80 * 25; ++cell) {
      if (pc::Peek16({0xB800, static_cast<uint16_t>(cell * 2)}) != (0x1E00 | (cell & 0x7F)))
        return false;
    }
    return true;
  }
  // Runs the glyph-slot sequence with the writes at `skip` (an index into the ten writes) left
  // out, writing kPattern at the slot of kCode.
  void WriteGlyph(int skip) {
    int index = 0;
    for (const auto& write : kToPlaneTwo) {
      if (index++ != skip) pc::PortOut16(write.port, write.value);
    }
    read_back_ = true;
    for (size_t row = 0; row < sizeof kPattern; ++row) {
      pc::Poke8({0xA000, static_cast<uint16_t>(kCode * 32 + row)}, kPattern[row]);
    }
    // The character generator reads back through the same window, as a loader that checks
    // or saves glyphs relies on.
    for (size_t row = 0; row < sizeof kPattern; ++row) {
      read_back_ &= pc::Peek8({0xA000, static_cast<uint16_t>(kCode * 32 + row)}) == kPattern[row];
    }
    for (const auto& write : kBackToText) {
      if (index++ != skip) pc::PortOut16(write.port, write.value);
    }
  }
  // A new cell written through the text window lands in planes 0 and 1 and nowhere else.
  bool TextWritesReachPlanesZeroAndOne() {
    const auto& vga = pc::Machine::Current().vga();
    const uint8_t generator_before = vga.Plane(2)[0];
    pc::Poke16({0xB800, 0}, 0x2A55);
    return vga.Plane(0)[0] == 0x55 && vga.Plane(1)[0] == 0x2A &&
           vga.Plane(2)[0] == generator_before;
  }
  bool GlyphLanded() {
    const auto slot = pc::Machine::Current().vga().GlyphSlot(kCode);
    return read_back_ && std::equal(std::begin(kPattern), std::end(kPattern), slot.begin());
  }

  bool read_back_ = false;

  host::HeadlessHost headless_;
};

TEST_F(VgaDecode, TextModeSendsCharactersToPlaneZeroAndAttributesToPlaneOne) {
  pc::Poke16({0xB800, 2 * 81}, 0x4F41);
  const auto& vga = headless_.machine().vga();
  EXPECT_EQ(vga.Plane(0)[2 * 81], 0x41);
  EXPECT_EQ(vga.Plane(1)[2 * 81], 0x4F);
  EXPECT_EQ(headless_.CharacterAt(1, 1), 0x41);
  EXPECT_EQ(headless_.AttributeAt(1, 1), 0x4F);
  EXPECT_EQ(pc::Peek16({0xB800, 2 * 81}), 0x4F41);
  // The colour window leaves B000 unanswered.
  EXPECT_EQ(pc::Peek8({0xB000, 0}), 0xFF);
}

TEST_F(VgaDecode, GlyphSlotSequenceWritesPlaneTwoAndLeavesTextIntact) {
  FillText();
  WriteGlyph(-1);
  EXPECT_TRUE(GlyphLanded());
  EXPECT_TRUE(TextIntact());
  EXPECT_TRUE(TextWritesReachPlanesZeroAndOne());
}

// Each step of the sequence matters: leaving any one out either misses the character
// generator or damages what the text window shows afterwards.
TEST_F(VgaDecode, GlyphSlotSequenceWithAStepLeftOutFails) {
  for (int skip = 0; skip < 10; ++skip) {
    SCOPED_TRACE("write left out: " + std::to_string(skip));
    host::HeadlessHost fresh;  // current while it lives
    FillText();
    WriteGlyph(skip);
    EXPECT_FALSE(GlyphLanded() && TextIntact() && TextWritesReachPlanesZeroAndOne());
  }
}

TEST_F(VgaDecode, RetraceBitFollowsTheDisplayAndAPollLoopEnds) {
  int changes = 0;
  bool last = (pc::PortIn8(0x3DA) & 0x08) != 0;
  for (int read = 0; read < 20; ++read) {
    const bool now = (pc::PortIn8(0x3DA) & 0x08) != 0;
    if (now != last) ++changes;
    last = now;
  }
  // Every read after the first waits for the next change, so each one sees the bit flip.
  EXPECT_EQ(changes, 20);
  EXPECT_GT(headless_.Now(), std::chrono::milliseconds(100));
}

TEST_F(VgaDecode, BlinkSwitchIsTheAttributeModeControlBit) {
  EXPECT_TRUE(headless_.machine().vga().blink_enabled());
  pc::PortIn8(0x3DA);  // reset the attribute flip-flop to the index
  pc::PortOut8(0x3C0, 0x30);
  pc::PortOut8(0x3C0, 0x04);
  EXPECT_FALSE(headless_.machine().vga().blink_enabled());
}

// Odd/even with every plane enabled: an even address reaches planes 0 and 2, an odd one planes
// 1 and 3, both at the even offset.
TEST_F(VgaDecode, WithAllPlanesEnabledEachParityReachesTwoPlanes) {
  pc::PortOut16(0x3C4, 0x0F02);
  pc::Machine::Current().memory().WriteBlock({0xB800, 0x10}, std::vector<uint8_t>{0xAB, 0xCD});
  const auto& vga = headless_.machine().vga();
  EXPECT_EQ(vga.Plane(0)[0x10], 0xAB);
  EXPECT_EQ(vga.Plane(2)[0x10], 0xAB);
  EXPECT_EQ(vga.Plane(1)[0x10], 0xCD);
  EXPECT_EQ(vga.Plane(3)[0x10], 0xCD);
}

// What the planes hold and how often they changed after `write` ran on a fresh machine, with
// the registers set by `setup` first, and what `write` read back.
struct PlanesAfter {
  std::vector<uint8_t> planes;
  uint64_t changes;
  std::vector<uint8_t> read_back;
};

template <typename Write>
PlanesAfter PlanesAfterWriting(const std::vector<PortWrite>& setup, Write write) {
  host::HeadlessHost headless;
  for (const auto& out : setup) pc::PortOut16(out.port, out.value);
  const auto& vga = headless.machine().vga();
  const uint64_t changes_before = vga.change_count();
  PlanesAfter after;
  after.read_back = write();
  after.changes = vga.change_count() - changes_before;
  for (int plane = 0; plane < pc::Vga::kPlaneCount; ++plane) {
    after.planes.insert(after.planes.end(), vga.Plane(plane).begin(), vga.Plane(plane).end());
  }
  return after;
}

// A block written through the window lands as its bytes written one by one would, and reads
// back as they would one by one: in text mode, with the character generator mapped, and with
// all four planes enabled (each parity then reaches two); including the part of a run that
// falls outside the window (B000 in a colour mode) and bytes equal to what the planes hold.
TEST(VgaBlocks, WriteAndReadAsTheirBytesOneByOneWould) {
  struct Case {
    const char* name;
    FarPointer at;
    bool reaches_in_text_mode;  // whether the window of the text mode takes any of it
  };
  const Case cases[] = {{"text window", {0xB800, 0x0101}, true},
                        {"from outside the colour window into it", {0xB000, 0x7FF0}, true},
                        {"graphics window", {0xA000, 0x0040}, false}};
  std::vector<uint8_t> bytes(64);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i);
  struct Setup {
    const char* name;
    std::vector<PortWrite> writes;
    bool text_window;  // whether the window stays the text mode's
  };
  const Setup setups[] = {{"text mode", {}, true},
                          {"plane 2 mapped", kToPlaneTwo, false},
                          {"all planes enabled", {{0x3C4, 0x0F02}}, true}};
  for (const Case& c : cases) {
    for (const Setup& setup : setups) {
      SCOPED_TRACE(std::string(c.name) + ", " + setup.name);
      const PlanesAfter by_block = PlanesAfterWriting(setup.writes, [&] {
        pc::Machine::Current().memory().WriteBlock(c.at, bytes);
        std::vector<uint8_t> read(bytes.size());
        pc::PeekBlock(c.at, read);
        return read;
      });
      const PlanesAfter by_byte = PlanesAfterWriting(setup.writes, [&] {
        std::vector<uint8_t> read;
        for (size_t i = 0; i < bytes.size(); ++i) {
          pc::Poke8(c.at + static_cast<uint16_t>(i), bytes[i]);
        }
        for (size_t i = 0; i < bytes.size(); ++i) {
          read.push_back(pc::Peek8(c.at + static_cast<uint16_t>(i)));
        }
        return read;
      });
      EXPECT_EQ(by_byte.changes > 0, !setup.text_window || c.reaches_in_text_mode);
      EXPECT_EQ(by_block.changes > 0, by_byte.changes > 0);
      EXPECT_EQ(by_block.planes, by_byte.planes);
      EXPECT_EQ(by_block.read_back, by_byte.read_back);
    }
  }
}

// Rows written as one block land as their rows' bytes written one by one would: rows of text
// memory, rows that all show the same bytes, rows that begin outside the colour window and end in
// it, rows in the graphics window and rows past the segment's end, whose offsets wrap round to
// its start; in text mode, with the character generator mapped, and
// with all four planes enabled.
TEST(VgaBlocks, RowsLandAsTheirBytesOneByOneWould) {
  struct Case {
    const char* name;
    FarPointer at;
    uint16_t pitch;
    size_t width;
    size_t source_pitch;
  };
  const Case cases[] = {{"text rows", {0xB800, 0x00A2}, 160, 12, 12},
                        {"one row's bytes on every row", {0xB800, 0x0F00}, 160, 2, 0},
                        {"from outside the colour window into it", {0xB000, 0x7F80}, 64, 20, 20},
                        {"graphics window", {0xA000, 0x0040}, 80, 10, 10},
                        {"round the segment's end", {0xB000, 0xFFC0}, 160, 20, 20}};
  std::vector<uint8_t> bytes(64);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i);
  const std::vector<PortWrite> setups[] = {{}, kToPlaneTwo, {{0x3C4, 0x0F02}}};
  constexpr size_t kRows = 3;
  for (const Case& c : cases) {
    for (const auto& setup : setups) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(setup.size()) + " port writes");
      const PlanesAfter by_block = PlanesAfterWriting(setup, [&] {
        pc::PokeRows(c.at, c.pitch, {bytes.data(), c.width, c.source_pitch, kRows});
        return std::vector<uint8_t>{};
      });
      const PlanesAfter by_byte = PlanesAfterWriting(setup, [&] {
        for (size_t row = 0; row < kRows; ++row) {
          for (size_t i = 0; i < c.width; ++i) {
            pc::Poke8(c.at + static_cast<uint16_t>(row * c.pitch + i),
                      bytes[row * c.source_pitch + i]);
          }
        }
        return std::vector<uint8_t>{};
      });
      EXPECT_EQ(by_block.changes > 0, by_byte.changes > 0);
      EXPECT_EQ(by_block.planes, by_byte.planes);
    }
  }
}

}  // namespace

// The shapes' change count, which a host uses to keep the codes' looks between frames, grows
// with every write that changes the character generator and with a new character height, and
// stays put through the text writes that make up nearly every frame.
TEST(VgaShapes, ChangeCountGrowsOnlyWhenTheShapesMayHaveChanged) {
  struct Case {
    const char* name;
    std::vector<PortWrite> setup;
    FarPointer at;
    uint8_t value;
    bool shapes_changed;
  };
  const Case cases[] = {
      {"text written", {}, {0xB800, 0x0010}, 0x41, false},
      {"a shape written with plane 2 mapped", kToPlaneTwo, {0xA000, 0x0410}, 0x5A, true},
      {"a shape rewritten unchanged", kToPlaneTwo, {0xA000, 0x0410}, 0x00, false},
      {"text written with every plane enabled", {{0x3C4, 0x0F02}}, {0xB800, 0x0010}, 0x41, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::HeadlessHost headless;
    pc::Vga& vga = headless.machine().vga();
    std::fill_n(vga.MutablePlane(2).begin(), 0x800, 0x00);
    for (const auto& out : c.setup) pc::PortOut16(out.port, out.value);
    const uint64_t before = vga.shapes_change_count();
    pc::Poke8(c.at, c.value);
    EXPECT_EQ(vga.shapes_change_count() != before, c.shapes_changed);
  }
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  uint64_t before = vga.shapes_change_count();
  vga.SetGeometry({80, 50, 8, false});
  EXPECT_NE(vga.shapes_change_count(), before) << "a new character height";
  before = vga.shapes_change_count();
  vga.SetGeometry({80, 25, 8, false});
  EXPECT_EQ(vga.shapes_change_count(), before) << "new rows at the same height";
}

// A block read of the cells gives what the cell-by-cell reads give, from any cell on.
TEST(VgaCells, ReadAsABlockAsCellByCell) {
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  for (uint16_t cell = 0; cell < 16; ++cell) {
    pc::Poke16({0xB800, static_cast<uint16_t>(cell * 2)},
               static_cast<uint16_t>(0x1000 * cell + cell + 0x30));
  }
  std::vector<pc::DisplaySource::CellCode> block(11);
  vga.ReadCells(3, block);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(block[static_cast<size_t>(i)].character, vga.CharacterAt(3 + i));
    EXPECT_EQ(block[static_cast<size_t>(i)].attribute, vga.AttributeAt(3 + i));
  }
  EXPECT_EQ(block[0].character, 0x33);
  EXPECT_EQ(block[0].attribute, 0x30);
}

// A block gives what the cell-by-cell reads give however it falls against the planes' end and
// against the eight cells the block read takes at a time: wholly before it, ending on it, running
// past it into the first cells (a few, or more than eight).
TEST(VgaCells, ReadAsABlockAcrossThePlanesEnd) {
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  for (const int plane : {0, 1}) {
    const std::span<uint8_t> bytes = vga.MutablePlane(plane);
    for (size_t offset = 0; offset < bytes.size(); ++offset) {
      bytes[offset] = static_cast<uint8_t>(offset * 7 + offset / 256 + plane);
    }
  }
  struct Case {
    int first;
    int count;
  };
  const Case cases[] = {
      {0x8000 - 40, 19}, {0x8000 - 16, 16}, {0x8000 - 5, 11}, {0x8000 - 9, 30}, {0x8000 - 1, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from cell " << c.first << ", " << c.count << " cells");
    std::vector<pc::DisplaySource::CellCode> block(static_cast<size_t>(c.count));
    vga.ReadCells(c.first, block);
    for (int i = 0; i < c.count; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(block[static_cast<size_t>(i)].character, vga.CharacterAt(c.first + i));
      EXPECT_EQ(block[static_cast<size_t>(i)].attribute, vga.AttributeAt(c.first + i));
    }
  }
}
