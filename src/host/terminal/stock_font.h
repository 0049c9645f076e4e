#pragma once

#include <cstdint>
#include <span>

namespace host {

// The stock code page 437 shapes of the machine's ROM at a character height (16 or 8 rows),
// 256 glyphs of that many rows; empty for another height. The display compares the character
// generator against them to find redefined shapes.
std::span<const uint8_t> StockFont(int character_height);

}  // namespace host
