#pragma once

#include <array>
#include <cstdint>

namespace pc {

// The video ROM's stock code page 437 character shapes, 8 pixels wide: one byte per pixel row,
// bit 7 the leftmost pixel, the glyphs of codes 0 to 255 one after another.
inline constexpr int kRomFontCodes = 256;
using RomFont16Rows = std::array<uint8_t, kRomFontCodes * 16>;
using RomFont8Rows = std::array<uint8_t, kRomFontCodes * 8>;

const RomFont16Rows& RomFont16();
const RomFont8Rows& RomFont8();

}  // namespace pc
