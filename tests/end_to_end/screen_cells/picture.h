#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cells {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// "#RRGGBB".
std::string Hex(Rgb colour);

// A screenshot, pixel by pixel.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;  // red, green and blue a pixel, row after row

  Rgb At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
    return {bytes[at], bytes[at + 1], bytes[at + 2]};
  }
};

// A binary PPM (P6) of eight bits a channel, as ImageMagick writes it.
Picture ReadPpm(const std::string& path);

}  // namespace cells
