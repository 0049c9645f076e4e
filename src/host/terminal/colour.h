#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace host {

// What the terminal can show of the VGA's colours.
enum class ColourDepth : uint8_t {
  kTrueColour,  // 24-bit RGB (COLORTERM truecolor or 24bit)
  kAnsi16,      // the 16 ANSI colours, bright backgrounds included
  kNone,        // no colour: plain, bold, underline and reverse
};

// How the display interprets attribute bytes at the moment.
struct ColourSettings {
  ColourDepth depth = ColourDepth::kAnsi16;
  bool monochrome_attributes = false;  // mode 7: underline, intensity and reverse
  bool blink_enabled = true;           // attribute bit 7 blinks instead of brightening
  bool operator==(const ColourSettings&) const = default;
};

// An attribute byte as one cell shows it; `reverse` swaps foreground and background again, for
// renderings of shapes that are mostly solid.
struct Pen {
  uint8_t attribute = 0x07;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

// A number for each pen, 0 to 511: the attribute twice, and one more where reversed.
constexpr uint16_t PenNumber(const Pen& pen) {
  return static_cast<uint16_t>(pen.attribute * 2 + pen.reverse);
}
constexpr int kPenNumbers = 512;

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// The VGA's sixteen text colours as its default palette sets them, by colour number (bit 0
// blue, bit 1 green, bit 2 red, bit 3 intensity).
const std::array<Rgb, 16>& VgaColours();

// The VGA colour nearest to an RGB value.
uint8_t NearestVgaColour(Rgb rgb);

// The SGR sequence that sets the terminal's pen to show `pen` from any previous state.
std::string SgrFor(Pen pen, const ColourSettings& settings);

}  // namespace host
