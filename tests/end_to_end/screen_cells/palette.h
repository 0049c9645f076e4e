#pragma once

#include <array>
#include <string>

#include "picture.h"

namespace cells {

// The colour a terminal shows for each VGA colour number (bit 0 blue, bit 1 green, bit 2 red,
// bit 3 intensity).
using Palette = std::array<Rgb, 16>;

// "truecolour": the VGA's default colours, which the program sends as they are; otherwise a
// file of the terminal's sixteen ANSI colours (ANSI numbers red as bit 0 and blue as bit 2).
Palette ReadPalette(const std::string& source);

}  // namespace cells
