#pragma once

#include <array>
#include <cstdint>

// Glyph tables: all 256 glyphs of a character set, the glyph of code c at byte c x rows, one
// byte per pixel row, top row first, bit 7 the leftmost pixel.
using GlyphTable16 = std::array<uint8_t, 256 * 16>;
using GlyphTable8 = std::array<uint8_t, 256 * 8>;

// The stock code page 437 shapes, the same the video BIOS's ROM fonts hold.
extern const GlyphTable16 StandardGlyphs16;
extern const GlyphTable8 StandardGlyphs8;

// The stock shapes with the 27 codes of RedefinedCodes drawn anew: frame edges flush with the
// cell borders, two-cell close, zoom, restore and resize buttons, check box and radio button
// pieces, a tick, and vertically centred triangles.
extern const GlyphTable16 RedefinedGlyphs16;
extern const GlyphTable8 RedefinedGlyphs8;

inline constexpr std::array<uint8_t, 27> RedefinedCodes = {
    0x10, 0x11, 0x1C, 0x1D, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE,
    0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD3, 0xD4, 0xD5, 0xD6};
