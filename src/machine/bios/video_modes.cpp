#include "machine/bios/video_modes.h"

#include <algorithm>
#include <array>

#include "machine/bios/video_bios.h"

namespace pc {

namespace {

// StartupModeFor picks entries 1 and 2 by index, so modes 3 and 7 must keep their places.
constexpr std::array<TextMode, 13> kFixedModes{{
    {0x02, 80, 25, false},
    {0x03, 80, 25, false},
    {0x07, 80, 25, true},
    {0x50, 80, 30, false},
    {0x51, 80, 43, false},
    {0x52, 80, 50, false},
    {0x53, 80, 60, false},
    {0x54, 132, 25, false},
    {0x55, 132, 43, false},
    {0x56, 132, 50, false},
    {0x57, 132, 60, false},
    {0x58, 100, 37, false},
    {0x59, 120, 50, false},
}};

}  // namespace

std::optional<TextMode> FindTextMode(uint8_t number, int host_columns, int host_rows) {
  if (number == kHostSizedMode) {
    // Columns are clamped first because the row limit depends on them and divides by them: 132
    // columns allow 32768 / 264 = 124 rows.
    const int columns = std::clamp(host_columns, 1, VideoBios::kMaxColumns);
    return TextMode{kHostSizedMode, columns, std::clamp(host_rows, 1, VideoBios::MaxRows(columns)),
                    false};
  }
  for (const auto& mode : kFixedModes) {
    if (mode.number == number) return mode;
  }
  return std::nullopt;
}

StartupMode StartupModeFor(int columns, int rows, bool monochrome) {
  // Mode 7 takes the 8-row font for more than 25 rows, as the colour modes do: a program that
  // counts more than 25 rows then loads its shapes for 8-row cells and finds them in force.
  if (monochrome) return {kFixedModes[2], rows > 25};
  columns = std::clamp(columns, 1, VideoBios::kMaxColumns);
  rows = std::clamp(rows, 1, VideoBios::MaxRows(columns));
  if (columns == 80 && rows == 25) return {kFixedModes[1], false};
  if (columns == 80 && (rows == 43 || rows == 50)) return {TextMode{0x03, 80, rows, false}, true};
  for (const auto& mode : kFixedModes) {
    if (mode.number >= 0x50 && mode.columns == columns && mode.rows == rows) return {mode, false};
  }
  return {TextMode{kHostSizedMode, columns, rows, false}, false};
}

}  // namespace pc
