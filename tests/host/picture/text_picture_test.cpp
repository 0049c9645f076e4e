#include "host/picture/text_picture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace host {
void PrintTo(const Rgb& rgb, std::ostream* os) {
  *os << "rgb(" << int{rgb.red} << ", " << int{rgb.green} << ", " << int{rgb.blue} << ")";
}
}  // namespace host

namespace {

using host::Rgb;

constexpr Rgb kWhite{255, 255, 255}, kBlue{0, 0, 170}, kBrightBlue{85, 85, 255},
    kYellow{255, 255, 85}, kRed{170, 0, 0};

// Loads 16-row shapes for `count` codes from `first` into the character generator, as a
// program does (INT 10h AX=1100h), from a block of conventional memory.
void LoadShapes(uint8_t first, const uint8_t (*shapes)[16], int count) {
  constexpr uint16_t kSegment = 0x3000;
  for (int i = 0; i < count * 16; ++i) {
    pc::Poke8({kSegment, static_cast<uint16_t>(i)}, shapes[i / 16][i % 16]);
  }
  pc::Registers regs;
  regs.ax = 0x1100;
  regs.set_bh(16);
  regs.set_bl(0);
  regs.cx = static_cast<uint16_t>(count);
  regs.dx = first;
  regs.es = kSegment;
  regs.bp = 0;
  pc::Intr(0x10, regs);
}

void WriteTextCell(int column, int row, uint8_t character, uint8_t attribute) {
  const auto offset = static_cast<uint16_t>((row * 80 + column) * 2);
  pc::Poke16({0xB800, offset}, static_cast<uint16_t>(character | (attribute << 8)));
}

void SetBlinking(bool on) {
  pc::Registers regs;
  regs.ax = 0x1003;
  regs.set_bl(on ? 1 : 0);
  pc::Intr(0x10, regs);
}

void SetCursor(int column, int row, uint8_t start, uint8_t end) {
  pc::Registers regs;
  regs.set_ah(0x01);
  regs.set_ch(start);
  regs.set_cl(end);
  pc::Intr(0x10, regs);
  regs.set_ah(0x02);
  regs.set_bh(0);
  regs.set_dh(static_cast<uint8_t>(row));
  regs.set_dl(static_cast<uint8_t>(column));
  pc::Intr(0x10, regs);
}

// One dot of the picture: the cell, the dot within its 9 by 16 cell, and the colour it shows.
struct Dot {
  const char* what;
  int column, row, x, y;
  Rgb colour;
};

// Shapes of our own in white on blue, one a line-graphics code (C0h-DFh) and one not, a cell
// with a bright background, and a cursor.
TEST(TextPicture, DrawsTheLoadedShapesInTheAttributesColoursNineDotsWide) {
  host::HeadlessHost host;
  // CDh: its top row full, the rest empty. BAh: the first and eighth columns, the rest empty.
  uint8_t top_row[1][16] = {{0xFF}};
  uint8_t two_columns[1][16];
  for (uint8_t& row : two_columns[0]) row = 0x81;
  LoadShapes(0xCD, top_row, 1);
  LoadShapes(0xBA, two_columns, 1);
  SetBlinking(false);
  WriteTextCell(1, 0, 0xCD, 0x1F);
  WriteTextCell(2, 0, ' ', 0x9F);
  WriteTextCell(0, 1, 0xBA, 0x1F);
  WriteTextCell(5, 3, ' ', 0x4E);
  SetCursor(5, 3, 14, 15);

  const host::TextPicture picture = host::DrawTextScreen(host.machine().vga());
  ASSERT_EQ(picture.width, 80 * 9);
  ASSERT_EQ(picture.height, 25 * 16);
  const Dot dots[] = {
      {"a set dot in the foreground colour", 1, 0, 4, 0, kWhite},
      {"a clear dot in the background colour", 1, 0, 4, 1, kBlue},
      {"ninth dot of a line-graphics code repeats the eighth", 1, 0, 8, 0, kWhite},
      {"ninth dot of a line-graphics code below its row", 1, 0, 8, 1, kBlue},
      {"bright background while blinking is off", 2, 0, 4, 8, kBrightBlue},
      {"another code's first column", 0, 1, 0, 12, kWhite},
      {"another code's eighth column", 0, 1, 7, 12, kWhite},
      {"ninth dot of another code is background", 0, 1, 8, 12, kBlue},
      {"cursor's lines in the foreground colour", 5, 3, 4, 15, kYellow},
      {"above the cursor the background", 5, 3, 4, 13, kRed},
  };
  for (const Dot& dot : dots) {
    EXPECT_EQ(picture.At(dot.column * 9 + dot.x, dot.row * 16 + dot.y), dot.colour) << dot.what;
  }

  SetBlinking(true);
  EXPECT_EQ(host::DrawTextScreen(host.machine().vga()).At(2 * 9 + 4, 8), kBlue)
      << "bit 7 blinks instead";
}

}  // namespace
