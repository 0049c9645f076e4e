#include "host/picture/text_picture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "host/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "screen/glyph_loader.h"
#include "screen/glyph_tables.h"
#include "screen_test_support.h"

namespace host {
void PrintTo(const Rgb& rgb, std::ostream* os) {
  *os << "rgb(" << int{rgb.red} << ", " << int{rgb.green} << ", " << int{rgb.blue} << ")";
}
}  // namespace host

namespace {

using host::Rgb;

constexpr Rgb kWhite{255, 255, 255}, kBlue{0, 0, 170}, kBrightBlue{85, 85, 255},
    kYellow{255, 255, 85}, kRed{170, 0, 0};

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

// A title bar of the look (white on blue with a bright-blue part, the frame's redefined corner
// and top edge), a left edge outside the line-graphics codes, and a cursor.
TEST(TextPicture, DrawsTheLoadedShapesInTheAttributesColoursNineDotsWide) {
  host::HeadlessHost host;
  LoadGlyphSet(RedefinedGlyphs16.data(), 16);
  SetBlinking(false);
  screen_test::WriteTextCell(0, 0, 0xC9, 0x1F);
  screen_test::WriteTextCell(1, 0, 0xCD, 0x1F);
  screen_test::WriteTextCell(2, 0, ' ', 0x9F);
  screen_test::WriteTextCell(0, 1, 0xBA, 0x1F);
  screen_test::WriteTextCell(5, 3, ' ', 0x4E);
  SetCursor(5, 3, 14, 15);

  const host::TextPicture picture = host::DrawTextScreen(host.machine().vga());
  ASSERT_EQ(picture.width, 80 * 9);
  ASSERT_EQ(picture.height, 25 * 16);
  const Dot dots[] = {
      // The stock corner and edge leave their top rows and outer columns blank.
      {"corner's top row", 0, 0, 0, 0, kWhite},
      {"corner's left columns", 0, 0, 1, 8, kWhite},
      {"corner's inside", 0, 0, 5, 8, kBlue},
      {"edge's top rows", 1, 0, 4, 1, kWhite},
      {"edge below its line", 1, 0, 4, 2, kBlue},
      {"ninth dot of a line-graphics code repeats the eighth", 1, 0, 8, 0, kWhite},
      {"bright background while blinking is off", 2, 0, 4, 8, kBrightBlue},
      {"left edge's outer column", 0, 1, 0, 12, kWhite},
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
