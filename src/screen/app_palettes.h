#pragma once

#include <array>
#include <cstdint>

// The application palettes, indexed by AppPalette (apColor, apBlackWhite, apMonochrome): a
// length byte (161) and 161 attributes. Entries 1 to 127 keep the framework's layout; 128 to
// 159 are a fourth dialog colour set (warning and error boxes). Attributes assume the blink
// bit off, so a high nibble of 8 to 15 is a bright background.
inline constexpr int AppPaletteLength = 161;
using AppPalette161 = std::array<uint8_t, AppPaletteLength + 1>;
extern const std::array<AppPalette161, 3> AppPalettes;
