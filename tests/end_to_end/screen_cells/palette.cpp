#include "palette.h"

#include <fstream>
#include <stdexcept>

namespace cells {

namespace {

constexpr Palette kVga{{{0x00, 0x00, 0x00},
                        {0x00, 0x00, 0xAA},
                        {0x00, 0xAA, 0x00},
                        {0x00, 0xAA, 0xAA},
                        {0xAA, 0x00, 0x00},
                        {0xAA, 0x00, 0xAA},
                        {0xAA, 0x55, 0x00},
                        {0xAA, 0xAA, 0xAA},
                        {0x55, 0x55, 0x55},
                        {0x55, 0x55, 0xFF},
                        {0x55, 0xFF, 0x55},
                        {0x55, 0xFF, 0xFF},
                        {0xFF, 0x55, 0x55},
                        {0xFF, 0x55, 0xFF},
                        {0xFF, 0xFF, 0x55},
                        {0xFF, 0xFF, 0xFF}}};

int AnsiNumber(int vga_colour) {
  return (vga_colour & 8) | ((vga_colour & 1) << 2) | (vga_colour & 2) | ((vga_colour & 4) >> 2);
}

}  // namespace

Palette ReadPalette(const std::string& source) {
  if (source == "truecolour") return kVga;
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
