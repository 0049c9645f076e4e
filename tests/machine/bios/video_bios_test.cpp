/*
 * Checks the INT 10h video services from a program's side: a test starts a headless machine,
 * issues interrupts or pokes text memory, then compares what came back with the BIOS data area,
 * the VGA planes and the host's own view of the screen. The host object has to exist first,
 * because the interrupt, peek and poke helpers take no machine argument. Two parameterized suites
 * cover the mode chosen at power-on and the font loads into plane 2. The other tests walk through
 * mode sets, the cursor, blinking, row counts and a change of host size.
 */
#include "machine/bios/video_bios.h"

#include <span>
#include <utility>

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "machine/bios/rom_font.h"
#include "machine/devices/vga.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

// Returns the registers as the handler left them, so a caller reads its answers from the result
// while its own arguments stay unchanged.
pc::Registers Int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers regs;
  regs.ax = ax;
  regs.bx = bx;
  regs.cx = cx;
  regs.dx = dx;
  pc::Intr(0x10, regs);
  return regs;
}

// Segment 0x0040 is the BIOS data area. The tests read the mode at 0x49, the column count at 0x4A,
// the rows less one at 0x84 and the character height at 0x85.
uint8_t Bda8(uint16_t offset) {
  return pc::Peek8({0x0040, offset});
}
uint16_t Bda16(uint16_t offset) {
  return pc::Peek16({0x0040, offset});
}

// The first sizes are what the host screen offers, the expected ones what the BIOS settles on;
// they differ where the request is too wide or too tall.
struct SizeCase {
  const char* name;
  int columns;
  int rows;
  bool monochrome;
  uint8_t mode;
  int expected_columns;
  int expected_rows;
  int character_height;
};

class PowerOnSize : public testing::TestWithParam<SizeCase> {};

// No mode is set here: constructing the host is what powers the machine on, so the checks see the
// BIOS's own choice. The data area and the VGA geometry must agree on it.
TEST_P(PowerOnSize, PicksTheModeThatFitsTheHostScreen) {
  const SizeCase& c = GetParam();
  host::HeadlessHost headless({c.columns, c.rows, c.monochrome, true});
  const auto& geometry = headless.machine().vga().geometry();
  EXPECT_EQ(Bda8(0x49), c.mode);
  EXPECT_EQ(Bda16(0x4A), c.expected_columns);
  EXPECT_EQ(Bda8(0x84), c.expected_rows - 1);
  EXPECT_EQ(Bda16(0x85), c.character_height);
  EXPECT_EQ(geometry.columns, c.expected_columns);
  EXPECT_EQ(geometry.rows, c.expected_rows);
  EXPECT_EQ(geometry.character_height, c.character_height);
  // Font information answers with the rows minus one, as the program's mode word relies on.
  const auto info = Int10(0x1130);
  EXPECT_EQ(info.dl(), c.expected_rows - 1);
  EXPECT_EQ(info.cx, c.character_height);
}

// The text window is 32 KB at two bytes a cell, which limits the rows: 132 columns take 264 bytes
// a row, and 32768 / 264 gives 124; 80 columns take 160, giving 204.
INSTANTIATE_TEST_SUITE_P(Screens, PowerOnSize,
                         testing::Values(SizeCase{"Colour80x25", 80, 25, false, 0x03, 80, 25, 16},
                                         SizeCase{"Colour80x50", 80, 50, false, 0x03, 80, 50, 8},
                                         SizeCase{"Colour80x43", 80, 43, false, 0x03, 80, 43, 8},
                                         SizeCase{"Mono", 80, 25, true, 0x07, 80, 25, 16},
                                         SizeCase{"Mono80x43", 80, 43, true, 0x07, 80, 43, 8},
                                         SizeCase{"Mono120x40", 120, 40, true, 0x07, 120, 40, 8},
                                         SizeCase{"Mono132x50", 132, 50, true, 0x07, 132, 50, 8},
                                         SizeCase{"Wide132x43", 132, 43, false, 0x55, 132, 43, 8},
                                         SizeCase{"Odd100x30", 100, 30, false, 0x5A, 100, 30, 8},
                                         SizeCase{"TooWide", 200, 60, false, 0x57, 132, 60, 8},
                                         SizeCase{"TooTall", 132, 200, false, 0x5A, 132, 124, 8},
                                         SizeCase{"TallestAt80", 80, 300, false, 0x5A, 80, 204, 8},
                                         // 409 rows would fit the text window; the data area's
                                         // byte of rows less one holds 256 at most.
                                         SizeCase{"TallerThanTheRowCountByte", 40, 500, false, 0x5A,
                                                  40, 256, 8}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The poked word is little-endian: 0x41, the character, lands on the even address and 0x1F, the
// attribute, on the odd one.
TEST(VideoBios, SetModeClearsTheScreenAndLoadsTheRomFont) {
  host::HeadlessHost headless;
  pc::Poke16({0xB800, 0}, 0x1F41);
  Int10(0x0003);
  EXPECT_EQ(headless.CharacterAt(0, 0), 0x20);
  EXPECT_EQ(headless.AttributeAt(0, 0), 0x07);
  const auto glyph = headless.GlyphRows('A');
  EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), pc::RomFont16().begin() + 'A' * 16));
  // Bit 7 of the mode keeps the screen.
  pc::Poke16({0xB800, 0}, 0x1F41);
  Int10(0x0083);
  EXPECT_EQ(headless.CharacterAt(0, 0), 0x41);
}

// Fills a plane with bytes that differ from their neighbours and from any font or blank.
void FillWithPattern(std::span<uint8_t> plane) {
  // Neighbours differ by 7 modulo 256, and the sequence repeats after 256 bytes: 3, 10, 17 and so
  // on. The tests recompute this formula for bytes that must survive, so a change here has to be
  // made there too.
  for (size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<uint8_t>(i * 7 + 3);
}

TEST(VideoBios, SetModeBlanksTheEvenBytesOfTheTextWindowAndKeepsEveryOtherByte) {
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  FillWithPattern(vga.MutablePlane(0));
  FillWithPattern(vga.MutablePlane(1));
  Int10(0x0003);
  for (const auto& [plane, blank] : {std::pair{0, 0x20}, std::pair{1, 0x07}}) {
    const auto bytes = vga.Plane(plane);
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Characters sit in plane 0 and attributes in plane 1, both at even offsets, so the odd
      // bytes and everything from 0x8000 up must still hold the pattern.
      const bool in_window = i < 0x8000 && i % 2 == 0;
      ASSERT_EQ(bytes[i], in_window ? blank : static_cast<uint8_t>(i * 7 + 3))
          << "plane " << plane << ", offset " << i;
    }
  }
}

// The offset is listed rather than computed because blocks do not lie in number order: block 1
// starts at 0x4000, block 5 at 0x6000.
struct RomFontLoad {
  const char* name;
  uint16_t ax;
  uint8_t block;
  uint8_t font_information;  // BH of INT 10h AX=1130h that names the font in the ROM
  int height;
  uint32_t block_offset;  // in plane 2
};

class RomFontLoading : public testing::TestWithParam<RomFontLoad> {};

// Each slot of the block takes the ROM's rows, as the ROM image reads byte by byte, and zeros
// below them; plane 2 outside the block keeps what it held.
TEST_P(RomFontLoading, FillsEachSlotOfTheBlockFromTheRomImage) {
  const RomFontLoad& c = GetParam();
  host::HeadlessHost headless;
  pc::Vga& vga = headless.machine().vga();
  FillWithPattern(vga.MutablePlane(2));
  // BH selects the font and ES:BP returns its address, giving a source to compare with that is
  // separate from the loaded plane.
  const auto info = Int10(0x1130, static_cast<uint16_t>(c.font_information << 8));
  const pc::FarPointer rom{info.es, info.bp};
  Int10(c.ax, c.block);
  const auto plane = vga.Plane(2);
  for (uint32_t i = 0; i < plane.size(); ++i) {
    uint8_t expected = static_cast<uint8_t>(i * 7 + 3);
    // A block is 256 slots of 32 bytes, whatever the font height, while the ROM packs its rows
    // tightly. With 14 rows in block 1, offset 0x4822 is 2082 bytes in: code 65, row 2, read from
    // ROM offset 65 * 14 + 2 = 912. Rows 14 to 31 of that slot must be zero.
    if (i >= c.block_offset && i < c.block_offset + 256 * 32) {
      const uint32_t code = (i - c.block_offset) / 32;
      const auto row = static_cast<int>((i - c.block_offset) % 32);
      expected = row < c.height
                     ? pc::Peek8(rom + static_cast<uint16_t>(code * c.height + uint32_t(row)))
                     : 0;
    }
    ASSERT_EQ(plane[i], expected) << "offset " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, RomFontLoading,
    testing::Values(RomFontLoad{"Sixteen", 0x1104, 0, 0x06, 16, 0x0000},
                    RomFontLoad{"FourteenIntoBlock1", 0x1101, 1, 0x02, 14, 0x4000},
                    RomFontLoad{"EightIntoBlock5", 0x1102, 5, 0x03, 8, 0x6000}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(VideoBios, CursorShapeAndPositionReadBackAndReachTheDisplay) {
  host::HeadlessHost headless;
  Int10(0x0100, 0, 0x2000);  // hidden
  EXPECT_FALSE(headless.Cursor().visible);
  Int10(0x0100, 0, 0x0607);
  EXPECT_TRUE(headless.Cursor().visible);
  Int10(0x0200, 0, 0, 0x0A05);  // row 10, column 5
  EXPECT_EQ(headless.Cursor().row, 10);
  EXPECT_EQ(headless.Cursor().column, 5);
  // One call returns both the shape in CX and the position in DX.
  const auto read = Int10(0x0300);
  EXPECT_EQ(read.cx, 0x0607);
  EXPECT_EQ(read.dx, 0x0A05);
}

TEST(VideoBios, CurrentModeAndBlinkSwitch) {
  host::HeadlessHost headless;
  const auto mode = Int10(0x0F00);
  EXPECT_EQ(mode.al(), 0x03);
  EXPECT_EQ(mode.ah(), 80);
  Int10(0x1003, 0x0000);
  EXPECT_FALSE(headless.machine().vga().blink_enabled());
  Int10(0x1003, 0x0001);
  EXPECT_TRUE(headless.machine().vga().blink_enabled());
}

// The 400 scan lines stay and the row count follows the font: 400 / 8 is 50, stored as 49, and
// going back to 16 rows gives 25, stored as 24.
TEST(VideoBios, EightRowFontGivesFiftyRows) {
  host::HeadlessHost headless;
  Int10(0x1112);
  EXPECT_EQ(Bda8(0x84), 49);
  EXPECT_EQ(headless.machine().vga().geometry().character_height, 8);
  const auto glyph = headless.GlyphRows('A');
  EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), pc::RomFont8().begin() + 'A' * 8));
  Int10(0x1114);
  EXPECT_EQ(Bda8(0x84), 24);
}

// 400 / 14 leaves 28 whole rows, stored as 27. Glyph row 0 here is row 1 of the 16-row shape,
// hence the extra 1 in the offsets below; rows 0 and 15 are dropped.
TEST(VideoBios, FourteenRowFontGivesTwentyEightRowsOfTheSixteenRowShapesTrimmed) {
  host::HeadlessHost headless;
  Int10(0x1111);
  EXPECT_EQ(Bda8(0x84), 27);
  const auto info = Int10(0x1130, 0x0200);
  EXPECT_EQ(info.cx, 14);
  const auto glyph = headless.GlyphRows('A');
  ASSERT_EQ(glyph.size(), 14u);
  EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), pc::RomFont16().begin() + 'A' * 16 + 1));
  // The ROM's own table of the font, which programs read through ES:BP, holds the same rows.
  for (uint16_t code = 0; code < 256; ++code) {
    for (uint16_t row = 0; row < 14; ++row) {
      ASSERT_EQ(
          pc::Peek8(pc::FarPointer{info.es, info.bp} + static_cast<uint16_t>(code * 14 + row)),
          pc::RomFont16()[code * 16u + row + 1u])
          << "code " << code << ", row " << row;
    }
  }
}

TEST(VideoBios, FollowingTheHostKeepsTextThatFits) {
  host::HeadlessHost headless;
  // The cell is at byte 326 with 80 columns but at byte 406 with 100, so the text has to be moved
  // to keep its row and column.
  pc::Poke16({0xB800, 2 * (80 * 2 + 3)}, 0x1F58);  // row 2, column 3
  headless.machine().video_bios().FollowHostSize(100, 30);
  EXPECT_EQ(Bda16(0x4A), 100);
  EXPECT_EQ(Bda8(0x84), 29);
  EXPECT_EQ(headless.CharacterAt(3, 2), 0x58);
  EXPECT_EQ(headless.AttributeAt(3, 2), 0x1F);
  EXPECT_EQ(headless.CharacterAt(99, 29), 0x20);
}

}  // namespace
