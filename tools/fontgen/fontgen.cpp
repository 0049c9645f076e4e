// Writes the code page 437 ROM fonts of the machine (8x16 and 8x8) as C++
// sources.
//
// Text characters and symbols are rasterised from a monospaced TrueType font
// (with a second font for the symbols the first one lacks) and cut at a
// coverage threshold. Drawn geometrically instead: the line, block and shade
// characters 0xB0-0xDF, so that they join at the cell edges; the small square
// 0xFE, the arrows, triangles, bullets and rings among the control-code
// pictures, the three bars 0xF0 and the integral halves 0xF4/0xF5, so that they
// are straight and symmetric (and the halves meet); and in eight rows the
// accents over small letters.
//
// Build and run (not part of the project build):
//   c++ -std=c++20 -O2 tools/fontgen/fontgen.cpp $(pkg-config --cflags --libs
//   freetype2) -o fontgen
//   ./fontgen FONT_DIR OUTPUT_DIR         writes OUTPUT_DIR/rom_font_16.cpp and
//   rom_font_8.cpp
//   ./fontgen FONT_DIR --show [CODE...]   prints the glyphs as text instead
// FONT_DIR holds DejaVuSansMono.ttf and DejaVuSans.ttf.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unicode of every code page 437 code; 0x00 is left blank and 0xFF is the
// no-break space.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr int kWidth = 8;

// The geometry of one cell height: where the text sits and where the lines run.
struct Cell {
  int height;
  double em_x;       // pixels per em across
  double em_y;       // pixels per em up and down
  int baseline;      // the first row below the baseline
  int top_limit;     // the highest row a rasterised glyph may use
  int bottom_limit;  // the lowest row a rasterised glyph may use
  int line_row;      // the row of a single horizontal line
  int line_column;   // the column of a single vertical line
  int threshold;     // coverage (0-255) from which a pixel is set
  int max_lift;      // rows a glyph reaching below bottom_limit may be raised
                     // instead of shrunk
};

// In 16 rows capitals are nine rows tall and stand on row 11; the top and
// bottom rows stay free for text, so the 14-row font made by dropping them
// loses nothing.
constexpr Cell kCell16 = {16, 13.0, 13.0, 12, 1, 14, 7, 3, 112, 0};
// In 8 rows capitals fill rows 0-6 and small letters rows 2-6; letters with
// descenders are raised a row, as they have only row 7 below the baseline. A
// higher threshold keeps the small strokes apart.
constexpr Cell kCell8 = {8, 12.0, 9.6, 7, 0, 7, 3, 3, 130, 1};

using Glyph = std::vector<uint8_t>;  // one byte a row, bit 7 the leftmost pixel

void Set(Glyph& glyph, int row, int column) {
  if (row < 0 || row >= static_cast<int>(glyph.size()) || column < 0 || column >= kWidth) return;
  glyph[static_cast<size_t>(row)] |= static_cast<uint8_t>(0x80 >> column);
}

void Clear(Glyph& glyph, int row, int column) {
  if (row < 0 || row >= static_cast<int>(glyph.size()) || column < 0 || column >= kWidth) return;
  glyph[static_cast<size_t>(row)] &= static_cast<uint8_t>(~(0x80 >> column));
}

void FillRect(Glyph& glyph, int top, int bottom, int left, int right) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) Set(glyph, row, column);
}

void ClearRect(Glyph& glyph, int top, int bottom, int left, int right) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) Clear(glyph, row, column);
}

// --- Line drawing characters
// ---------------------------------------------------------------

// Which arms a line drawing character has and whether they are single (1) or
// double (2) lines. In code page 437 the two horizontal arms share one style,
// and so do the two vertical arms.
struct Arms {
  bool left, right, up, down;
  int horizontal, vertical;  // 0 none, 1 single, 2 double
};

Arms ArmsOf(char32_t c) {
  switch (c) {
    case 0x2502:
      return {false, false, true, true, 0, 1};  // │
    case 0x2524:
      return {true, false, true, true, 1, 1};  // ┤
    case 0x2561:
      return {true, false, true, true, 2, 1};  // ╡
    case 0x2562:
      return {true, false, true, true, 1, 2};  // ╢
    case 0x2556:
      return {true, false, false, true, 1, 2};  // ╖
    case 0x2555:
      return {true, false, false, true, 2, 1};  // ╕
    case 0x2563:
      return {true, false, true, true, 2, 2};  // ╣
    case 0x2551:
      return {false, false, true, true, 0, 2};  // ║
    case 0x2557:
      return {true, false, false, true, 2, 2};  // ╗
    case 0x255D:
      return {true, false, true, false, 2, 2};  // ╝
    case 0x255C:
      return {true, false, true, false, 1, 2};  // ╜
    case 0x255B:
      return {true, false, true, false, 2, 1};  // ╛
    case 0x2510:
      return {true, false, false, true, 1, 1};  // ┐
    case 0x2514:
      return {false, true, true, false, 1, 1};  // └
    case 0x2534:
      return {true, true, true, false, 1, 1};  // ┴
    case 0x252C:
      return {true, true, false, true, 1, 1};  // ┬
    case 0x251C:
      return {false, true, true, true, 1, 1};  // ├
    case 0x2500:
      return {true, true, false, false, 1, 0};  // ─
    case 0x253C:
      return {true, true, true, true, 1, 1};  // ┼
    case 0x255E:
      return {false, true, true, true, 2, 1};  // ╞
    case 0x255F:
      return {false, true, true, true, 1, 2};  // ╟
    case 0x255A:
      return {false, true, true, false, 2, 2};  // ╚
    case 0x2554:
      return {false, true, false, true, 2, 2};  // ╔
    case 0x2569:
      return {true, true, true, false, 2, 2};  // ╩
    case 0x2566:
      return {true, true, false, true, 2, 2};  // ╦
    case 0x2560:
      return {false, true, true, true, 2, 2};  // ╠
    case 0x2550:
      return {true, true, false, false, 2, 0};  // ═
    case 0x256C:
      return {true, true, true, true, 2, 2};  // ╬
    case 0x2567:
      return {true, true, true, false, 2, 1};  // ╧
    case 0x2568:
      return {true, true, true, false, 1, 2};  // ╨
    case 0x2564:
      return {true, true, false, true, 2, 1};  // ╤
    case 0x2565:
      return {true, true, false, true, 1, 2};  // ╥
    case 0x2559:
      return {false, true, true, false, 1, 2};  // ╙
    case 0x2558:
      return {false, true, true, false, 2, 1};  // ╘
    case 0x2552:
      return {false, true, false, true, 2, 1};  // ╒
    case 0x2553:
      return {false, true, false, true, 1, 2};  // ╓
    case 0x256B:
      return {true, true, true, true, 1, 2};  // ╫
    case 0x256A:
      return {true, true, true, true, 2, 1};  // ╪
    case 0x2518:
      return {true, false, true, false, 1, 1};  // ┘
    case 0x250C:
      return {false, true, false, true, 1, 1};  // ┌
    default:
      return {false, false, false, false, 0, 0};
  }
}

// Single lines run through row r and column c; the two lines of a double line
// run one pixel to either side of them.
Glyph DrawLines(const Cell& cell, const Arms& a) {
  Glyph g(static_cast<size_t>(cell.height), 0);
  const int r = cell.line_row, c = cell.line_column, last_row = cell.height - 1,
            last_column = kWidth - 1;
  if (a.horizontal != 1 && a.vertical != 1) {
    // Double lines (and none): fill each arm three pixels thick up to the far
    // side of the centre, then hollow out the middle line of every double arm.
    // Where two double arms meet, the outer lines run into each other and the
    // inner ones stop at the inner corner.
    const int hr = a.vertical == 2 ? 1 : 0, vr = a.horizontal == 2 ? 1 : 0;
    if (a.left) FillRect(g, r - 1, r + 1, 0, c + hr);
    if (a.right) FillRect(g, r - 1, r + 1, c - hr, last_column);
    if (a.up) FillRect(g, 0, r + vr, c - 1, c + 1);
    if (a.down) FillRect(g, r - vr, last_row, c - 1, c + 1);
    if (a.left) ClearRect(g, r, r, 0, c);
    if (a.right) ClearRect(g, r, r, c, last_column);
    if (a.up) ClearRect(g, 0, r, c, c);
    if (a.down) ClearRect(g, r, last_row, c, c);
    return g;
  }
  const bool both_horizontal = a.left && a.right, both_vertical = a.up && a.down;
  if (a.horizontal == 2) {
    // Double across, single up and down: the vertical line crosses when it goes
    // on through, meets the near line of a tee, and closes the two lines of a
    // corner.
    if (a.left) FillRect(g, r - 1, r - 1, 0, c), FillRect(g, r + 1, r + 1, 0, c);
    if (a.right)
      FillRect(g, r - 1, r - 1, c, last_column), FillRect(g, r + 1, r + 1, c, last_column);
    if (both_vertical) {
      FillRect(g, 0, last_row, c, c);
    } else if (a.up) {
      FillRect(g, 0, both_horizontal ? r - 1 : r + 1, c, c);
    } else if (a.down) {
      FillRect(g, both_horizontal ? r + 1 : r - 1, last_row, c, c);
    }
    return g;
  }
  if (a.vertical == 2) {
    // Double up and down, single across: the same with the axes swapped.
    if (a.up) FillRect(g, 0, r, c - 1, c - 1), FillRect(g, 0, r, c + 1, c + 1);
    if (a.down) FillRect(g, r, last_row, c - 1, c - 1), FillRect(g, r, last_row, c + 1, c + 1);
    if (both_horizontal) {
      FillRect(g, r, r, 0, last_column);
    } else if (a.left) {
      FillRect(g, r, r, 0, both_vertical ? c - 1 : c + 1);
    } else if (a.right) {
      FillRect(g, r, r, both_vertical ? c + 1 : c - 1, last_column);
    }
    return g;
  }
  // Single lines only.
  if (a.left) FillRect(g, r, r, 0, c);
  if (a.right) FillRect(g, r, r, c, last_column);
  if (a.up) FillRect(g, 0, r, c, c);
  if (a.down) FillRect(g, r, last_row, c, c);
  return g;
}

// --- Other geometric characters
// ------------------------------------------------------------

// Block and shade characters 0xB0-0xB2 and 0xDB-0xDF, and the small square
// 0xFE.
bool DrawBlock(const Cell& cell, uint8_t code, Glyph& g) {
  const int h = cell.height, half = h / 2;
  g.assign(static_cast<size_t>(h), 0);
  switch (code) {
    case 0xB0:  // light shade: one pixel in four, staggered
      for (int row = 0; row < h; ++row) g[static_cast<size_t>(row)] = row % 2 ? 0x88 : 0x22;
      return true;
    case 0xB1:  // medium shade: a checkerboard
      for (int row = 0; row < h; ++row) g[static_cast<size_t>(row)] = row % 2 ? 0xAA : 0x55;
      return true;
    case 0xB2:  // dark shade: the light shade inverted
      for (int row = 0; row < h; ++row) g[static_cast<size_t>(row)] = row % 2 ? 0x77 : 0xDD;
      return true;
    case 0xDB:
      FillRect(g, 0, h - 1, 0, kWidth - 1);
      return true;
    case 0xDC:
      FillRect(g, half, h - 1, 0, kWidth - 1);
      return true;
    case 0xDD:
      FillRect(g, 0, h - 1, 0, kWidth / 2 - 1);
      return true;
    case 0xDE:
      FillRect(g, 0, h - 1, kWidth / 2, kWidth - 1);
      return true;
    case 0xDF:
      FillRect(g, 0, half - 1, 0, kWidth - 1);
      return true;
    case 0xFE:  // a square of five columns centred on the line column and on the
                // line row
      if (h == 16) {
        FillRect(g, cell.line_row - 3, cell.line_row + 3, 1, 5);
      } else {
        FillRect(g, cell.line_row - 1, cell.line_row + 2, 1, 5);
      }
      return true;
    default:
      return false;
  }
}

void VerticalArrow(Glyph& g, int column, int top, int bottom, bool head_up, bool head_down) {
  FillRect(g, top, bottom, column, column);
  for (int i = 1; i <= 2; ++i) {
    if (head_up) Set(g, top + i, column - i), Set(g, top + i, column + i);
    if (head_down) Set(g, bottom - i, column - i), Set(g, bottom - i, column + i);
  }
}

void HorizontalArrow(Glyph& g, int row, int left, int right, bool head_left, bool head_right) {
  FillRect(g, row, row, left, right);
  for (int i = 1; i <= 2; ++i) {
    if (head_left) Set(g, row - i, left + i), Set(g, row + i, left + i);
    if (head_right) Set(g, row - i, right - i), Set(g, row + i, right - i);
  }
}

// The arrows, triangles, sun, bullets, rings, bar and the male and female signs among the
// control-code pictures, the three bars and the halves of the integral sign, drawn on the line
// column and row so that they stay straight and symmetric.
bool DrawSymbol(const Cell& cell, uint8_t code, Glyph& g) {
  const int h = cell.height, c = cell.line_column, r = cell.line_row, last = h - 1;
  const bool tall = h == 16;
  g.assign(static_cast<size_t>(h), 0);
  switch (code) {
    case 0x07:  // • a disc of four by four pixels in the middle of the cell
      FillRect(g, r - 1, r + 2, c, c + 1);
      FillRect(g, r, r + 1, c - 1, c + 2);
      return true;
    case 0x09:  // ○ a ring of six by six pixels
      FillRect(g, r - 2, r - 2, c - 1, c + 2), FillRect(g, r + 3, r + 3, c - 1, c + 2);
      FillRect(g, r - 1, r + 2, c - 2, c - 2), FillRect(g, r - 1, r + 2, c + 3, c + 3);
      return true;
    case 0x08:  // ◘ and ◙: the cell inverted around the bullet and the ring
    case 0x0A:
      DrawSymbol(cell, code == 0x08 ? 0x07 : 0x09, g);
      for (uint8_t& row : g) row = static_cast<uint8_t>(~row);
      return true;
    case 0x0F:  // ☼ a ring with eight rays
      FillRect(g, r - 3, r + 3, c, c);
      FillRect(g, r, r, c - 3, c + 3);
      FillRect(g, r - 1, r + 1, c - 1, c + 1);
      Clear(g, r, c);
      for (int dy : {-2, 2})
        for (int dx : {-2, 2}) Set(g, r + dy, c + dx);
      return true;
    case 0x0B: {  // ♂ a ring with an arrow out to the upper right
      const int top = tall ? 3 : 0, ring = top + 3, ring_rows = tall ? 5 : 4;
      FillRect(g, top, top, 4, 6), FillRect(g, top + 1, top + 2, 6, 6);
      Set(g, top + 1, 5), Set(g, top + 2, 4);
      FillRect(g, ring, ring, 1, 3), FillRect(g, ring + ring_rows - 1, ring + ring_rows - 1, 1, 3);
      FillRect(g, ring + 1, ring + ring_rows - 2, 0, 0);
      FillRect(g, ring + 1, ring + ring_rows - 2, 4, 4);
      return true;
    }
    case 0x0C: {  // ♀ a ring over a cross
      const int top = tall ? 3 : 0, ring_rows = tall ? 5 : 4, stem = top + ring_rows;
      FillRect(g, top, top, c - 1, c + 1), FillRect(g, stem - 1, stem - 1, c - 1, c + 1);
      FillRect(g, top + 1, stem - 2, c - 2, c - 2), FillRect(g, top + 1, stem - 2, c + 2, c + 2);
      FillRect(g, stem, stem + (tall ? 3 : 2), c, c);
      FillRect(g, stem + 1, stem + 1, c - 2, c + 2);
      return true;
    }
    case 0x16:  // ▬ a thick bar below the middle
      FillRect(g, r + 1, r + (tall ? 3 : 2), 0, 6);
      return true;
    case 0x12:  // ↕
      VerticalArrow(g, c, tall ? 2 : 0, tall ? 12 : 6, true, true);
      return true;
    case 0x17:  // ↨ the same on a base line
      VerticalArrow(g, c, tall ? 2 : 0, tall ? 11 : 5, true, true);
      FillRect(g, tall ? 13 : 7, tall ? 13 : 7, c - 2, c + 2);
      return true;
    case 0x18:  // ↑
      VerticalArrow(g, c, tall ? 3 : 0, tall ? 12 : 6, true, false);
      return true;
    case 0x19:  // ↓
      VerticalArrow(g, c, tall ? 3 : 0, tall ? 12 : 6, false, true);
      return true;
    case 0x1A:  // →
      HorizontalArrow(g, r, 0, 6, false, true);
      return true;
    case 0x1B:  // ←
      HorizontalArrow(g, r, 0, 6, true, false);
      return true;
    case 0x1D:  // ↔
      HorizontalArrow(g, r, 0, 6, true, true);
      return true;
    case 0x10:  // ► and ◄: seven rows, two columns narrower each row away from the
                // middle
    case 0x11:
      for (int d = -3; d <= 3; ++d) {
        const int length = 7 - 2 * std::abs(d);
        if (code == 0x10) {
          FillRect(g, r + d, r + d, 0, length - 1);
        } else {
          FillRect(g, r + d, r + d, 7 - length, 6);
        }
      }
      return true;
    case 0x1E:  // ▲ and ▼: one, three, five and seven pixels wide, each row twice
                // in 16 rows
    case 0x1F: {
      const int repeat = tall ? 2 : 1, rows = 4 * repeat, top = tall ? r - 3 : r - 1;
      for (int i = 0; i < rows; ++i) {
        const int half = i / repeat, row = code == 0x1E ? top + i : top + rows - 1 - i;
        FillRect(g, row, row, c - half, c + half);
      }
      return true;
    }
    case 0xF0:  // ≡ three bars two rows apart
      for (int i = -1; i <= 1; ++i) {
        const int row = tall ? r + 3 * i : r + 2 * i;
        FillRect(g, row, row, 0, 6);
      }
      return true;
    case 0xF4:  // ⌠ the upper half of the integral sign, running on into the cell
                // below
      FillRect(g, tall ? 3 : 1, last, c, c);
      FillRect(g, tall ? 2 : 0, tall ? 2 : 0, c + 1, c + 2);
      Set(g, tall ? 3 : 1, c + 3);
      return true;
    case 0xF5:  // ⌡ the lower half, the upper one turned around
      FillRect(g, 0, last - (tall ? 3 : 1), c, c);
      FillRect(g, last - (tall ? 2 : 0), last - (tall ? 2 : 0), c - 2, c - 1);
      Set(g, last - (tall ? 3 : 1), c - 3);
      return true;
    case 0xF7:  // ≈ in eight rows, where the rasterised one would be the equals
                // sign
      if (tall) return false;
      for (int row : {r - 1, r + 2}) {
        Set(g, row, c - 1), Set(g, row, c), Set(g, row, c + 3);
        Set(g, row + 1, c - 2), Set(g, row + 1, c + 1), Set(g, row + 1, c + 2);
      }
      return true;
    default:
      return false;
  }
}

// --- Rasterised characters
// -----------------------------------------------------------------

// The font's own hinting for monochrome output snaps stems to whole pixels, one
// pixel wide at these sizes; the grey image it gives is then cut at the cell's
// threshold.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO;

struct Fonts {
  FT_Library library = nullptr;
  FT_Face mono = nullptr;
  FT_Face fallback = nullptr;
};

// A grey image of one glyph placed on its pen origin; rows downwards from
// `top`, columns rightwards from `left`, both relative to the baseline and the
// origin.
struct Raster {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> coverage;
  bool Ink(int threshold, int x, int y) const {
    return coverage[static_cast<size_t>(y * width + x)] >= threshold;
  }
};

bool Render(FT_Face face, char32_t c, double em_x, double em_y, Raster& out) {
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(em_x * 64), static_cast<FT_F26Dot6>(em_y * 64), 72,
                   72);
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  out.width = static_cast<int>(bitmap.width);
  out.rows = static_cast<int>(bitmap.rows);
  out.coverage.assign(static_cast<size_t>(out.width * out.rows), 0);
  for (int y = 0; y < out.rows; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<size_t>(y * out.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
  return true;
}

// The inked box of a raster at a threshold, in raster coordinates; empty when
// nothing is inked.
struct InkBox {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};

InkBox InkOf(const Raster& raster, int threshold) {
  InkBox box;
  for (int y = 0; y < raster.rows; ++y)
    for (int x = 0; x < raster.width; ++x)
      if (raster.Ink(threshold, x, y)) {
        box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
      }
  return box;
}

// The number of 8-connected pieces of ink in a raster at a threshold.
int Pieces(const Raster& raster, int threshold) {
  std::vector<bool> seen(raster.coverage.size(), false);
  int pieces = 0;
  for (int start = 0; start < static_cast<int>(seen.size()); ++start) {
    if (seen[static_cast<size_t>(start)] ||
        !raster.Ink(threshold, start % raster.width, start / raster.width))
      continue;
    ++pieces;
    std::vector<int> stack = {start};
    seen[static_cast<size_t>(start)] = true;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % raster.width + dx, y = at / raster.width + dy;
          if (x < 0 || y < 0 || x >= raster.width || y >= raster.rows) continue;
          const int next = y * raster.width + x;
          if (seen[static_cast<size_t>(next)] || !raster.Ink(threshold, x, y)) continue;
          seen[static_cast<size_t>(next)] = true;
          stack.push_back(next);
        }
    }
  }
  return pieces;
}

// The lowest threshold tried: below it the grey fringes of the strokes come in
// as well.
constexpr int kLowestThreshold = 64;

// Rasterises one character into the cell: on the baseline, its ink centred
// across the first seven columns (all eight when it needs them); a glyph too
// wide or too tall for the cell is drawn smaller until it fits.
Glyph Rasterise(const Fonts& fonts, const Cell& cell, char32_t c) {
  Glyph g(static_cast<size_t>(cell.height), 0);
  FT_Face face = FT_Get_Char_Index(fonts.mono, c) != 0 ? fonts.mono : fonts.fallback;
  if (FT_Get_Char_Index(face, c) == 0) {
    std::fprintf(stderr, "no glyph for U+%04X\n", static_cast<unsigned>(c));
    return g;
  }
  double em_x = cell.em_x, em_y = cell.em_y;
  Raster raster;
  InkBox box;
  int lift = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (!Render(face, c, em_x, em_y, raster)) return g;
    box = InkOf(raster, kLowestThreshold);
    if (box.empty()) return g;
    const int top_row = cell.baseline - raster.top + box.y0;
    const int bottom_row = cell.baseline - raster.top + box.y1;
    const bool too_wide = box.x1 - box.x0 + 1 > kWidth;
    const int below = bottom_row - cell.bottom_limit, room_above = top_row - cell.top_limit;
    lift = below > 0 && below <= cell.max_lift && below <= room_above ? below : 0;
    const bool too_tall = room_above < 0 || below > lift;
    if (!too_wide && !too_tall) break;
    if (too_wide) em_x *= 0.95;
    if (too_tall) em_y *= 0.95;
  }
  // The cell's threshold keeps strokes one pixel thin; where it would break a
  // stroke apart (thin diagonals, small symbols) the glyph is cut lower, down
  // to where it holds together.
  const int whole = Pieces(raster, kLowestThreshold);
  int threshold = cell.threshold;
  while (threshold > kLowestThreshold && Pieces(raster, threshold) != whole) threshold -= 8;
  box = InkOf(raster, threshold);
  const int ink_width = box.x1 - box.x0 + 1;
  const int area = ink_width <= kWidth - 1 ? kWidth - 1 : kWidth;
  const int shift = (area - ink_width + 1) / 2 - box.x0;
  for (int y = 0; y < raster.rows; ++y)
    for (int x = 0; x < raster.width; ++x)
      if (raster.Ink(threshold, x, y)) Set(g, cell.baseline - raster.top + y - lift, x + shift);
  return g;
}

// Accents over the small letters of the 8-row font, drawn because rasterised
// ones come out as one or two pixels that tell grave, acute and circumflex
// apart no better than chance.
enum class Accent { kAcute, kGrave, kCircumflex, kDiaeresis, kRing, kTilde };

struct Accented {
  uint8_t code;
  char32_t base;
  Accent accent;
};

constexpr char32_t kDotlessI = 0x0131;
constexpr Accented kAccented[] = {
    {0x81, 'u', Accent::kDiaeresis},
    {0x82, 'e', Accent::kAcute},
    {0x83, 'a', Accent::kCircumflex},
    {0x84, 'a', Accent::kDiaeresis},
    {0x85, 'a', Accent::kGrave},
    {0x86, 'a', Accent::kRing},
    {0x88, 'e', Accent::kCircumflex},
    {0x89, 'e', Accent::kDiaeresis},
    {0x8A, 'e', Accent::kGrave},
    {0x8B, kDotlessI, Accent::kDiaeresis},
    {0x8C, kDotlessI, Accent::kCircumflex},
    {0x8D, kDotlessI, Accent::kGrave},
    {0x93, 'o', Accent::kCircumflex},
    {0x94, 'o', Accent::kDiaeresis},
    {0x95, 'o', Accent::kGrave},
    {0x96, 'u', Accent::kCircumflex},
    {0x97, 'u', Accent::kGrave},
    {0x98, 'y', Accent::kDiaeresis},
    {0xA0, 'a', Accent::kAcute},
    {0xA1, kDotlessI, Accent::kAcute},
    {0xA2, 'o', Accent::kAcute},
    {0xA3, 'u', Accent::kAcute},
    {0xA4, 'n', Accent::kTilde},
};

Glyph Rasterise(const Fonts& fonts, const Cell& cell, char32_t c);

// The base letter rasterised, the accent drawn in the two rows above its
// x-height, centred on the letter.
Glyph Compose(const Fonts& fonts, const Cell& cell, const Accented& accented) {
  Glyph g = Rasterise(fonts, cell, accented.base);
  int left = kWidth, right = -1, top = cell.height;
  for (int row = 0; row < cell.height; ++row)
    for (int column = 0; column < kWidth; ++column)
      if (g[static_cast<size_t>(row)] & (0x80 >> column)) {
        left = std::min(left, column), right = std::max(right, column), top = std::min(top, row);
      }
  // A raised letter (ÿ) leaves one row above it, which the diaeresis then takes.
  const int m = (left + right + 1) / 2, upper = std::max(top - 2, 0), lower = top - 1;
  switch (accented.accent) {
    case Accent::kAcute:
      Set(g, upper, m + 1), Set(g, lower, m);
      break;
    case Accent::kGrave:
      Set(g, upper, m - 1), Set(g, lower, m);
      break;
    case Accent::kCircumflex:
      Set(g, upper, m), Set(g, lower, m - 1), Set(g, lower, m + 1);
      break;
    case Accent::kDiaeresis:
      Set(g, upper, m - 1), Set(g, upper, m + 1);
      break;
    case Accent::kRing:
      FillRect(g, upper, lower, m - 1, m);
      break;
    case Accent::kTilde:
      Set(g, upper, m - 1), Set(g, upper, m), Set(g, upper, m + 2);
      Set(g, lower, m - 2), Set(g, lower, m + 1);
      break;
  }
  return g;
}

Glyph MakeGlyph(const Fonts& fonts, const Cell& cell, uint8_t code) {
  const char32_t c = kCp437[code];
  Glyph g;
  if (c == 0x0000 || c == 0x0020 || c == 0x00A0) return Glyph(static_cast<size_t>(cell.height), 0);
  if (DrawBlock(cell, code, g) || DrawSymbol(cell, code, g)) return g;
  const Arms arms = ArmsOf(c);
  if (arms.horizontal != 0 || arms.vertical != 0) return DrawLines(cell, arms);
  if (cell.height == 8) {
    for (const Accented& accented : kAccented)
      if (accented.code == code) return Compose(fonts, cell, accented);
  }
  g = Rasterise(fonts, cell, c);
  // In eight rows the bar fills the whole height and would be the line
  // character 0xB3; it stops a row short so that bars in a column stay apart.
  if (cell.height == 8 && c == '|') g.back() = 0;
  return g;
}

// --- Output
// --------------------------------------------------------------------------------

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::string Describe(uint8_t code) {
  const char32_t c = kCp437[code];
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%02X U+%04X", code, static_cast<unsigned>(c));
  std::string text = buffer;
  if (c > 0x20 && c != 0x00A0) text += " '" + Utf8(c) + "'";
  return text;
}

// Prints glyphs side by side as text, sixteen to a band, '#' for a set pixel.
void Show(const std::vector<Glyph>& glyphs, const std::vector<int>& codes) {
  for (size_t first = 0; first < glyphs.size(); first += 16) {
    const size_t last = std::min(glyphs.size(), first + 16);
    for (size_t i = first; i < last; ++i) {
      char label[16];
      std::snprintf(label, sizeof label, "%02X       ", codes[i]);
      std::cout << label;
    }
    std::cout << '\n';
    for (size_t row = 0; row < glyphs[first].size(); ++row) {
      for (size_t i = first; i < last; ++i) {
        for (int column = 0; column < kWidth; ++column)
          std::cout << ((glyphs[i][row] & (0x80 >> column)) ? '#' : '.');
        std::cout << ' ';
      }
      std::cout << '\n';
    }
    std::cout << '\n';
  }
}

constexpr char kMonoFile[] = "DejaVuSansMono.ttf";
constexpr char kFallbackFile[] = "DejaVuSans.ttf";

std::string FontSource(const Fonts& fonts, const Cell& cell, const std::string& font_dir,
                       const std::string& output_dir) {
  const int h = cell.height;
  std::ostringstream out;
  out << "// Generated by tools/fontgen/fontgen.cpp; do not edit by hand.\n"
      << "// The code page 437 ROM font of 8x" << h << " cells. Text and symbols are rasterised\n"
      << "// from DejaVu Sans Mono (" << kMonoFile << "), the symbols it lacks from DejaVu Sans\n"
      << "// (" << kFallbackFile << "); line, block and shade characters and some symbols are\n"
      << "// drawn. The fonts' licence is in LICENSES/DejaVu-fonts.txt.\n"
      << "// Regenerate from the top of the source tree with:\n"
      << "//   c++ -std=c++20 -O2 tools/fontgen/fontgen.cpp $(pkg-config "
         "--cflags --libs "
         "freetype2) "
      << "-o fontgen\n"
      << "//   ./fontgen " << font_dir << " " << output_dir << "\n"
      << "\n#include \"machine/bios/rom_font.h\"\n\nnamespace pc {\nnamespace {\n\n"
      << "// One glyph a line: " << h << " rows, top row first, bit 7 the leftmost pixel.\n"
      << "// clang-format off\n"
      << "constexpr std::array<uint8_t, " << 256 * h << "> kRomFont" << h << " = {\n";
  for (int code = 0; code < 256; ++code) {
    const Glyph g = MakeGlyph(fonts, cell, static_cast<uint8_t>(code));
    out << "    // " << Describe(static_cast<uint8_t>(code)) << "\n    ";
    for (int row = 0; row < h; ++row) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "0x%02X,", g[static_cast<size_t>(row)]);
      out << buffer << (row + 1 < h ? " " : "\n");
    }
  }
  out << "};\n// clang-format on\n\n}  // namespace\n\n"
      << "const std::array<uint8_t, " << 256 * h << ">& RomFont" << h << "() {\n  return kRomFont"
      << h << ";\n}\n\n}  // namespace pc\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s FONT_DIR OUTPUT_DIR       writes rom_font_16.cpp and "
                 "rom_font_8.cpp\n"
                 "       %s FONT_DIR --show [CODE...] prints the glyphs as text\n"
                 "FONT_DIR holds %s and %s.\n",
                 argv[0], argv[0], kMonoFile, kFallbackFile);
    return 2;
  }
  const std::string font_dir = argv[1], target = argv[2];
  Fonts fonts;
  if (FT_Init_FreeType(&fonts.library) != 0 ||
      FT_New_Face(fonts.library, (font_dir + "/" + kMonoFile).c_str(), 0, &fonts.mono) != 0 ||
      FT_New_Face(fonts.library, (font_dir + "/" + kFallbackFile).c_str(), 0, &fonts.fallback) !=
          0) {
    std::fprintf(stderr, "cannot open the fonts in %s\n", font_dir.c_str());
    return 1;
  }
  if (target == "--show") {
    std::vector<int> codes;
    for (int i = 3; i < argc; ++i)
      codes.push_back(static_cast<int>(std::strtol(argv[i], nullptr, 0)));
    if (codes.empty())
      for (int code = 0; code < 256; ++code) codes.push_back(code);
    for (const Cell* cell : {&kCell16, &kCell8}) {
      std::vector<Glyph> glyphs;
      for (int code : codes) glyphs.push_back(MakeGlyph(fonts, *cell, static_cast<uint8_t>(code)));
      Show(glyphs, codes);
    }
    return 0;
  }
  for (const Cell* cell : {&kCell16, &kCell8}) {
    const std::string path = target + "/rom_font_" + std::to_string(cell->height) + ".cpp";
    std::ofstream file(path);
    file << FontSource(fonts, *cell, font_dir, target);
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
