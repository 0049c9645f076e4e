/*
 * Renders a text-mode screen into an RGB pixel buffer by walking its cells row by row. For each
 * cell DrawTextScreen settles the two colours and the glyph once, then picks one of the colours
 * for each dot, the cursor and underline overriding the glyph. The display is only read, and the
 * cursor is fetched once so that the whole picture shows one position.
 */
#include "host/picture/text_picture.h"

#include "machine/display_source.h"

namespace host {

namespace {

constexpr int kCellWidth = 9;
constexpr uint8_t kFirstLineGraphic = 0xC0;
constexpr uint8_t kLastLineGraphic = 0xDF;

struct CellColours {
  Rgb foreground;
  Rgb background;
  bool underline = false;
};

// Mode 7 knows only black, normal and bright: background 7 with foreground 0 is reverse video,
// foreground 1 (with any intensity) underlines, and foreground 0 with background 0 is blank.
CellColours MonochromeColours(uint8_t attribute) {
  const Rgb black{0, 0, 0}, normal{170, 170, 170}, bright{255, 255, 255};
  // Bits 3 and 7 are left out here, so 78h is reverse video just as 70h is, while 09h gives
  // foreground 1, underlined, and bright by bit 3.
  const uint8_t foreground = attribute & 0x07, background = (attribute >> 4) & 0x07;
  if (foreground == 0 && background == 7) return {black, normal};
  if (foreground == 0) return {black, black};
  return {(attribute & 0x08) ? bright : normal, black, foreground == 1};
}

CellColours ColoursOf(uint8_t attribute, const pc::DisplaySource& vga) {
  if (vga.geometry().monochrome) return MonochromeColours(attribute);
  const auto& palette = VgaColours();
  // Attribute 9Fh has background 1 while blinking is on and 9 while it is off.
  const uint8_t background_mask = vga.blink_enabled() ? 0x07 : 0x0F;
  return {palette[attribute & 0x0F], palette[(attribute >> 4) & background_mask]};
}

// Whether the cell's dot in column `x` (0 to 8) of the glyph row `bits` is lit.
bool DotLit(uint8_t bits, int x, uint8_t code) {
  if (x < 8) return (bits & (0x80 >> x)) != 0;
  // Only column 8 gets here, past the eight bits of the glyph row.
  return code >= kFirstLineGraphic && code <= kLastLineGraphic && (bits & 0x01) != 0;
}

bool CursorCovers(const pc::DisplaySource::Cursor& cursor, int column, int row, int line) {
  // A start line greater than the end line covers nothing.
  return cursor.visible && cursor.column == column && cursor.row == row &&
         cursor.start_line <= cursor.end_line && line >= cursor.start_line &&
         line <= cursor.end_line;
}

}  // namespace

TextPicture DrawTextScreen(const pc::DisplaySource& vga) {
  const pc::DisplaySource::TextGeometry& geometry = vga.geometry();
  const int height = geometry.character_height;
  TextPicture picture{geometry.columns * kCellWidth, geometry.rows * height, {}};
  picture.pixels.resize(static_cast<size_t>(picture.width * picture.height));
  const pc::DisplaySource::Cursor cursor = vga.cursor();
  for (int row = 0; row < geometry.rows; ++row) {
    for (int column = 0; column < geometry.columns; ++column) {
      const int cell = row * geometry.columns + column;
      const uint8_t code = vga.CharacterAt(cell);
      const CellColours colours = ColoursOf(vga.AttributeAt(cell), vga);
      const auto glyph = vga.GlyphSlot(code);
      for (int line = 0; line < height; ++line) {
        // A solid line fills all nine dots, so cursor and underline join up across neighbouring
        // cells.
        const bool solid =
            CursorCovers(cursor, column, row, line) || (colours.underline && line == height - 1);
        for (int x = 0; x < kCellWidth; ++x) {
          const bool lit = solid || DotLit(glyph[static_cast<size_t>(line)], x, code);
          picture.pixels[static_cast<size_t>((row * height + line) * picture.width +
                                             column * kCellWidth + x)] =
              lit ? colours.foreground : colours.background;
        }
      }
    }
  }
  return picture;
}

}  // namespace host
