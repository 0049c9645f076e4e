#pragma once

#include <cstdint>
#include <vector>

#include "host/terminal/colour.h"

namespace pc {
class DisplaySource;
}

namespace host {

// The VGA's text screen as a monitor shows it, pixel by pixel.
struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top left

  const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Draws the screen from the VGA's own state: each cell's character and attribute from planes 0
// and 1, its shape from the character generator in plane 2 as the program loaded it, nine dots
// wide (the ninth dot repeats the eighth for the line-graphics codes C0h-DFh and is background
// elsewhere), the attribute's colours from the default palette (bit 7 a bright background
// while blinking is off, a blinking character drawn in its visible phase while it is on), the
// monochrome attributes of mode 7, and the cursor's scan lines in the cell's foreground colour.
TextPicture DrawTextScreen(const pc::DisplaySource& vga);

}  // namespace host
