#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Glyph shapes written as pictures in the source. A strip is a row of neighbouring character
// cells drawn together (a two-cell button, a three-cell check box), one string per pixel row,
// 8 characters per cell: 'X' for a lit pixel, '.' for a dark one, leftmost pixel first.
template <std::size_t Cells, std::size_t Rows>
struct GlyphStrip {
  std::array<uint8_t, Cells> codes{};
  // The pixel rows of each cell, top row first, bit 7 the leftmost pixel.
  std::array<std::array<uint8_t, Rows>, Cells> rows{};
};

// Turns a picture into glyph rows at compile time; a malformed picture does not compile.
template <std::size_t Cells, std::size_t Rows>
consteval GlyphStrip<Cells, Rows> DrawStrip(const uint8_t (&codes)[Cells],
                                            const char* const (&picture)[Rows]) {
  GlyphStrip<Cells, Rows> strip;
  for (std::size_t cell = 0; cell < Cells; ++cell) strip.codes[cell] = codes[cell];
  for (std::size_t row = 0; row < Rows; ++row) {
    const char* line = picture[row];
    for (std::size_t x = 0; x < Cells * 8; ++x) {
      if (line[x] != 'X' && line[x] != '.') throw "a picture row holds 8 'X' or '.' per cell";
      if (line[x] == 'X') strip.rows[x / 8][row] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
    if (line[Cells * 8] != '\0') throw "a picture row is longer than its cells";
  }
  return strip;
}

// Puts the strip's cells into a table of 256 glyphs of Rows rows each.
template <std::size_t Cells, std::size_t Rows, std::size_t TableSize>
constexpr void PaintStrip(std::array<uint8_t, TableSize>& table,
                          const GlyphStrip<Cells, Rows>& strip) {
  static_assert(TableSize == 256 * Rows, "the table's glyph height differs from the strip's");
  for (std::size_t cell = 0; cell < Cells; ++cell) {
    for (std::size_t row = 0; row < Rows; ++row) {
      table[strip.codes[cell] * Rows + row] = strip.rows[cell][row];
    }
  }
}

// `table` with the cells of every strip painted in.
template <std::size_t TableSize, typename... Strips>
constexpr std::array<uint8_t, TableSize> Repainted(std::array<uint8_t, TableSize> table,
                                                   const Strips&... strips) {
  (PaintStrip(table, strips), ...);
  return table;
}
