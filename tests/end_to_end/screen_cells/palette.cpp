/*
 * Builds the sixteen colours a terminal is expected to show, indexed by VGA number. They come
 * either from the host's own table or from a file in ANSI order, which is reordered on the way.
 */
#include "palette.h"

#include <fstream>
#include <stdexcept>

#include "host/terminal/colour.h"

namespace cells {

namespace {

// The VGA's default colours, as the terminal host sends them to a terminal of 24-bit colour.
Palette VgaPalette() {
  Palette palette;
  for (int colour = 0; colour < 16; ++colour) {
    const host::Rgb vga = host::VgaColours()[static_cast<size_t>(colour)];
    palette[static_cast<size_t>(colour)] = {vga.red, vga.green, vga.blue};
  }
  return palette;
}

// Swaps bits 0 and 2 and keeps bits 1 and 3: VGA 1 (blue) gives ANSI 4, and VGA 12 (bright red)
// gives 8 | 1 = 9.
int AnsiNumber(int vga_colour) {
  return (vga_colour & 8) | ((vga_colour & 1) << 2) | (vga_colour & 2) | ((vga_colour & 4) >> 2);
}

}  // namespace

Palette ReadPalette(const std::string& source) {
  if (source == "truecolour") return VgaPalette();
  std::ifstream in(source);
  std::array<Rgb, 16> ansi;
  for (Rgb& colour : ansi) {
    std::string hex;
    in >> hex;
    if (!in || hex.size() != 6) throw std::runtime_error(source + ": not sixteen RRGGBB lines");
    const long value = std::stol(hex, nullptr, 16);
    colour = {static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
              static_cast<int>(value & 0xFF)};
  }
  Palette palette;
  for (int colour = 0; colour < 16; ++colour) palette[colour] = ansi[AnsiNumber(colour)];
  return palette;
}

}  // namespace cells
