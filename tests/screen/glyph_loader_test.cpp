/*
 * Tests the loading of glyph shapes into the adapter's character memory. The GlyphLoader cases
 * check, on colour and monochrome screens, the exact port writes for each code, the shapes that
 * end up in memory, and that text memory still works afterwards. The GlyphSlotWrite cases compare
 * the block write of a single slot with a plain loop of word writes, run on a machine of its own,
 * across all four planes. The loaders take no host argument: they act on the headless machine that
 * is alive at the time.
 */
#include "screen/glyph_loader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/machine_log.h"
#include "machine/pc.h"
#include "screen/glyph_tables.h"

namespace {

using Entry = pc::MachineLog::Entry;
using Kind = pc::MachineLog::Kind;

// The tables are packed with `rows` bytes for each code, so with 16 rows code C9h (201) starts at
// byte 3216.
std::vector<uint8_t> GlyphOf(const uint8_t* table, int rows, uint8_t code) {
  return {table + code * rows, table + (code + 1) * rows};
}

std::vector<uint8_t> LoadSetCodes() {
  std::vector<uint8_t> codes;
  for (int code = 0; code < 256; ++code) {
    if (InGlyphLoadSet(static_cast<uint8_t>(code))) codes.push_back(static_cast<uint8_t>(code));
  }
  return codes;
}

struct ScreenCase {
  const char* name;
  host::HeadlessHost::Options screen;
  uint16_t text_segment;
  // The high byte holds the data and bits 2 and 3 of it choose the memory window: 0Eh opens B800h
  // for colour, 0Ah opens B000h for monochrome. Restoring the wrong one would leave text writes
  // without effect.
  uint16_t miscellaneous_restore;  // graphics controller register 06h, as the last write
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class GlyphLoader : public testing::TestWithParam<ScreenCase> {
 protected:
  GlyphLoader() : host_(GetParam().screen) {}

  int Height() { return host_.machine().vga().geometry().character_height; }
  const uint8_t* Redefined() {
    return Height() == 8 ? RedefinedGlyphs8.data() : RedefinedGlyphs16.data();
  }
  const uint8_t* Standard() {
    return Height() == 8 ? StandardGlyphs8.data() : StandardGlyphs16.data();
  }
  // The table and the height must belong together, since the loader is given only a pointer; both
  // are derived from the same cell height here.
  void Load(const uint8_t* table) { LoadGlyphSet(table, static_cast<uint8_t>(Height())); }

  host::HeadlessHost host_;
};

TEST_P(GlyphLoader, WritesEachCodeInItsOwnWindowWithInterruptsOff) {
  auto& log = host_.machine().log();
  log.SetRecording(true);
  Load(Redefined());
  log.SetRecording(false);

  std::vector<Entry> expected;
  // One full sequence for each code: interrupts come back on between codes instead of staying off
  // for the whole set.
  for (size_t i = 0; i < LoadSetCodes().size(); ++i) {
    expected.push_back({Kind::kInterruptsOff, 0, 0});
    // Each word carries the register index in its low byte and the data in its high byte, so 0402h
    // sets sequencer register 2 to 4, which selects plane 2 alone. The first five words open the
    // glyph memory and the last five put the text setup back. The glyph bytes written in between
    // do not show up as log entries.
    for (auto [port, value] :
         std::vector<std::pair<uint16_t, uint16_t>>{{0x3C4, 0x0402},
                                                    {0x3C4, 0x0704},
                                                    {0x3CE, 0x0204},
                                                    {0x3CE, 0x0005},
                                                    {0x3CE, 0x0006},
                                                    {0x3C4, 0x0302},
                                                    {0x3C4, 0x0304},
                                                    {0x3CE, 0x0004},
                                                    {0x3CE, 0x1005},
                                                    {0x3CE, GetParam().miscellaneous_restore}}) {
      expected.push_back({Kind::kPortWrite16, port, value});
    }
    expected.push_back({Kind::kInterruptsOn, 0, 0});
  }
  EXPECT_EQ(log.entries(), expected);
}

TEST_P(GlyphLoader, StandardLoadGivesEveryCodeOfTheSetItsStockShapeBack) {
  // A code outside the set, and the rows of a slot beyond the cell height, hold what was there.
  auto plane2 = host_.machine().vga().MutablePlane(2);
  // The two markers catch different mistakes: 5Ah a write to a code outside the set, A5h a write
  // past the cell height within a slot that is loaded, such as rows 8 to 31 on the 80x50 screen.
  const uint8_t outside = 'A';
  for (int row = 0; row < 32; ++row) plane2[outside * 32 + row] = 0x5A;
  for (int row = Height(); row < 32; ++row) plane2[0xC9 * 32 + row] = 0xA5;

  // The redefined shapes go in first and are checked, so that the standard load has something to
  // undo.
  Load(Redefined());
  for (uint8_t code : LoadSetCodes()) {
    EXPECT_EQ(host_.GlyphRows(code), GlyphOf(Redefined(), Height(), code)) << int{code};
  }
  Load(Standard());
  for (uint8_t code : LoadSetCodes()) {
    EXPECT_EQ(host_.GlyphRows(code), GlyphOf(Standard(), Height(), code)) << int{code};
  }
  EXPECT_EQ(host_.GlyphRows(outside), std::vector<uint8_t>(Height(), 0x5A));
  // GlyphRows stops at the cell height, so the marker rows beyond it are read from the raw slot.
  const auto slot = host_.machine().vga().GlyphSlot(0xC9);
  for (int row = Height(); row < 32; ++row) EXPECT_EQ(slot[row], 0xA5) << row;
}

TEST_P(GlyphLoader, LeavesTextMemoryWorking) {
  const uint16_t segment = GetParam().text_segment;
  // Text memory keeps the character in the low byte and the attribute in the high byte. One cell
  // is written before the load and one after, to show both that old text survives and that new
  // writes arrive.
  pc::Poke16({segment, 0}, 0x1F41);  // 'A' white on blue, before the load
  Load(Redefined());
  pc::Poke16({segment, 2}, 0x2E42);  // 'B' after it
  EXPECT_EQ(host_.CharacterAt(0, 0), 'A');
  EXPECT_EQ(host_.AttributeAt(0, 0), 0x1F);
  EXPECT_EQ(host_.CharacterAt(1, 0), 'B');
  EXPECT_EQ(host_.AttributeAt(1, 0), 0x2E);
  // Reading back through the window also checks the read side of the adapter, which is set up by
  // registers of its own.
  EXPECT_EQ(pc::Peek16({segment, 0}), 0x1F41);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GlyphLoader,
    testing::Values(ScreenCase{"Colour80x25", {80, 25, false, true}, 0xB800, 0x0E06},
                    ScreenCase{"Colour80x50", {80, 50, false, true}, 0xB800, 0x0E06},
                    // Mode 7 keeps its text window at B000h.
                    ScreenCase{"Monochrome80x25", {80, 25, true, true}, 0xB000, 0x0A06}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

struct SlotWriteCase {
  const char* name;
  uint16_t byte_count;
  friend void PrintTo(const SlotWriteCase& c, std::ostream* os) { *os << c.name; }
};

class GlyphSlotWrite : public testing::TestWithParam<SlotWriteCase> {};

// The slot's words, written one at a time by program code with the adapter set up as the slot
// write sets it up: what the slot write must leave in every plane.
void WriteSlotWordByWord(uint8_t code, const uint8_t* source, uint16_t byte_count) {
  const pc::FarPointer slot{0xA000, static_cast<uint16_t>(code * 32)};
  for (const uint16_t value : {0x0402, 0x0704}) pc::PortOut16(0x3C4, value);
  for (const uint16_t value : {0x0204, 0x0005, 0x0006}) pc::PortOut16(0x3CE, value);
  // Testing offset + 1 leaves out an odd last byte: a count of 15 gives seven words, at offsets 0
  // to 12, and byte 14 is not written.
  for (uint16_t offset = 0; offset + 1 < byte_count; offset += 2) {
    // The low byte goes to the lower address, so the rows keep the order they have in `source`.
    pc::Poke16(slot + offset, static_cast<uint16_t>(source[offset] | (source[offset + 1] << 8)));
  }
  for (const uint16_t value : {0x0302, 0x0304}) pc::PortOut16(0x3C4, value);
  // 0E06h reopens the colour text window, as in the colour cases above.
  for (const uint16_t value : {0x0004, 0x1005, 0x0E06}) pc::PortOut16(0x3CE, value);
}

// All four planes are compared, so a block write that spills into the text planes or another slot
// is caught too.
std::vector<uint8_t> AllPlanes(const pc::Vga& vga) {
  std::vector<uint8_t> bytes;
  for (int plane = 0; plane < 4; ++plane) {
    const auto rows = vga.Plane(plane);
    bytes.insert(bytes.end(), rows.begin(), rows.end());
  }
  return bytes;
}

// The slot is written as one block; it must leave the planes as its words written one by one
// do, an odd count's last byte left out as the words leave it.
TEST_P(GlyphSlotWrite, LeavesThePlanesAsItsWordsWrittenOneByOne) {
  std::vector<uint8_t> source(32);
  // A step of 7 gives 32 different bytes, even where they wrap past 255, so swapped or shifted
  // rows cannot go unnoticed.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(0x81 + 7 * i);
  const uint16_t count = GetParam().byte_count;
  std::vector<uint8_t> expected;
  {
    // The reference machine lives only in this scope; it is gone before the second host is made,
    // so each write reaches its own fresh machine.
    host::HeadlessHost host;
    WriteSlotWordByWord(0xC9, source.data(), count);
    expected = AllPlanes(host.machine().vga());
  }
  host::HeadlessHost host;
  WriteGlyphSlot(0xC9, source.data(), count);
  EXPECT_EQ(AllPlanes(host.machine().vga()), expected);
}

INSTANTIATE_TEST_SUITE_P(ByteCounts, GlyphSlotWrite,
                         testing::Values(SlotWriteCase{"SixteenRows", 16},
                                         SlotWriteCase{"EightRows", 8},
                                         SlotWriteCase{"OddCount", 15},
                                         SlotWriteCase{"WholeSlot", 32}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
