/*
 * Turns a cell's attribute byte into the SGR escape sequence that shows it on a terminal, and maps
 * RGB values to the VGA's sixteen colours. SgrFor chooses between three renderings: mode 7
 * attributes come first whatever the colour depth, then the colourless form, then ANSI or 24-bit
 * colours. Each sequence begins with parameter 0, which resets the pen, so no result depends on
 * what was sent before. All renderings look colours up in the one palette table or work on the
 * attribute's bits alone, and nothing is remembered between calls.
 */
#include "host/terminal/colour.h"

#include <utility>

namespace host {

namespace {

constexpr uint8_t kIntensity = 0x08;

// ANSI numbers colours with bit 0 red and bit 2 blue, the VGA the other way round.
int AnsiNumber(uint8_t vga_colour) {
  // Bits 0 and 2 change places and intensity is dropped: VGA 1 (blue) becomes 4, and both 6 and 14
  // become 3.
  return ((vga_colour & 1) << 2) | (vga_colour & 2) | ((vga_colour & 4) >> 2);
}

// Each parameter is appended with its own leading ';', so `out` must already hold one. `colour`
// indexes the palette and must be 0-15.
void AppendColour(std::string& out, uint8_t colour, bool background, ColourDepth depth) {
  if (depth == ColourDepth::kTrueColour) {
    const Rgb& rgb = VgaColours()[colour];
    out += background ? ";48;2;" : ";38;2;";
    out +=
        std::to_string(rgb.red) + ';' + std::to_string(rgb.green) + ';' + std::to_string(rgb.blue);
    return;
  }
  const bool bright = (colour & kIntensity) != 0;
  // Intensity selects the bright range: colour 12 is 90 + 1 = 91 as a foreground and 100 + 1 = 101
  // as a background.
  const int base = background ? (bright ? 100 : 40) : (bright ? 90 : 30);
  out += ';' + std::to_string(base + AnsiNumber(colour));
}

// Attribute bits 0-3 are the foreground, 4-6 (or 4-7 with blinking off) the background.
void SplitColours(uint8_t attribute, bool blink_enabled, uint8_t& foreground, uint8_t& background,
                  bool& blinking) {
  foreground = attribute & 0x0F;
  background = static_cast<uint8_t>(attribute >> 4);
  // Must come before the mask below, which removes the bit tested here. With blinking on, 0x9E
  // gives foreground 14, background 1 and blinking; with it off, background 9.
  blinking = blink_enabled && (background & kIntensity) != 0;
  if (blink_enabled) background &= 0x07;
}

// Brightness weighted 3:6:1 for red, green and blue. It serves only for comparison, so the sum is
// not scaled back; white gives 2550.
int Grey(uint8_t colour) {
  const Rgb& rgb = VgaColours()[colour];
  return rgb.red * 3 + rgb.green * 6 + rgb.blue;
}

// Mode 7: foreground 1 underlines, background 7 with foreground 0 is reverse video, no
// foreground and no background shows nothing, bit 3 is intensity.
std::string MonochromeSgr(Pen pen, bool blink_enabled) {
  const uint8_t attribute = pen.attribute;
  // The mask leaves out intensity and bit 7, so 0x78 and 0xF0 are reverse video as well as 0x70.
  bool reverse = (attribute & 0x77) == 0x70;
  std::string out = "\x1b[0";
  if ((attribute & 0x77) == 0x00) out += ";8";
  if (!reverse && (attribute & 0x07) == 0x01) out += ";4";
  if (attribute & kIntensity) out += ";1";
  if (blink_enabled && (attribute & 0x80)) out += ";5";
  // Two reversals cancel: a reverse attribute drawn with a reversed pen comes out normal.
  if (reverse != pen.reverse) out += ";7";
  return out + 'm';
}

// No colour on the terminal: the brighter of the two colours stands out as the foreground.
std::string PlainSgr(Pen pen, bool blink_enabled) {
  uint8_t foreground, background;
  bool blinking;
  SplitColours(pen.attribute, blink_enabled, foreground, background, blinking);
  // For 0x70 the background weighs 1700 against 0, so the cell is reversed; for 0x1F the white
  // foreground wins and it is not.
  const bool reverse = Grey(background) > Grey(foreground);
  std::string out = "\x1b[0";
  if (foreground == background) out += ";8";
  // Bold follows whichever colour ends up standing out, not always the attribute's foreground.
  if ((reverse ? background : foreground) & kIntensity) out += ";1";
  if (blinking) out += ";5";
  if (reverse != pen.reverse) out += ";7";
  return out + 'm';
}

}  // namespace

const std::array<Rgb, 16>& VgaColours() {
  static constexpr std::array<Rgb, 16> kColours{{
      {0x00, 0x00, 0x00},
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
      {0xFF, 0xFF, 0xFF},
  }};
  return kColours;
}

uint8_t NearestVgaColour(Rgb rgb) {
  uint8_t best = 0;
  // Above the greatest possible distance, 3 * 255 * 255 = 195075, so the first candidate is always
  // taken.
  int best_distance = 1 << 30;
  for (uint8_t colour = 0; colour < 16; ++colour) {
    const Rgb& candidate = VgaColours()[colour];
    const int dr = candidate.red - rgb.red, dg = candidate.green - rgb.green,
              db = candidate.blue - rgb.blue;
    const int distance = dr * dr + dg * dg + db * db;
    // The strict comparison gives a tie to the lower colour number.
    if (distance < best_distance) best = colour, best_distance = distance;
  }
  return best;
}

std::string SgrFor(Pen pen, const ColourSettings& settings) {
  if (settings.monochrome_attributes) return MonochromeSgr(pen, settings.blink_enabled);
  if (settings.depth == ColourDepth::kNone) return PlainSgr(pen, settings.blink_enabled);
  uint8_t foreground, background;
  bool blinking;
  SplitColours(pen.attribute, settings.blink_enabled, foreground, background, blinking);
  // Swapped only after the split, so blinking still comes from the attribute's bit 7, and a bright
  // foreground can become a bright background even while blinking is on.
  if (pen.reverse) std::swap(foreground, background);
  std::string out = "\x1b[0";
  if (blinking) out += ";5";
  AppendColour(out, foreground, false, settings.depth);
  AppendColour(out, background, true, settings.depth);
  return out + 'm';
}

}  // namespace host
