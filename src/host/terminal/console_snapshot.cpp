/*
 * Builds a StartupScreen from the bytes of the Linux console's vcsa device, a header followed by a
 * character and an attribute per cell, and takes the characters from vcsu's four-byte code points
 * when there are enough of them. Sizes are checked before any cell is read, and only the top left
 * area common to both screens is copied.
 */
#include <cstring>

#include "host/terminal/cp437.h"
#include "host/terminal/startup_screen.h"

namespace host {

namespace {

constexpr size_t kHeaderSize = 4;  // rows, columns, cursor column, cursor row

// Mode 7 knows only normal, bright, underlined and reverse cells.
uint8_t MonochromeAttribute(uint8_t attribute) {
  const uint8_t foreground = attribute & 0x0F;
  const uint8_t background = (attribute >> 4) & 0x07;
  // Compares colour numbers without intensity, a tie counting as normal: 0x70 stays 0x70, while
  // 0x1F gives 0x07 and then 0x0F with the bright bit.
  uint8_t mono = background > (foreground & 0x07) ? 0x70 : 0x07;
  if (foreground & 0x08) mono |= 0x08;
  return mono;
}

}  // namespace

std::optional<StartupScreen> ParseConsoleSnapshot(std::string_view vcsa, std::string_view vcsu,
                                                  int columns, int rows, bool monochrome) {
  if (vcsa.size() < kHeaderSize) return std::nullopt;
  // The cast keeps counts above 127 positive where char is signed.
  const int source_rows = static_cast<uint8_t>(vcsa[0]);
  const int source_columns = static_cast<uint8_t>(vcsa[1]);
  const size_t cell_count = static_cast<size_t>(source_rows * source_columns);
  // An 80 by 25 console needs 4 + 2 * 2000 = 4004 bytes; extra bytes are ignored.
  if (vcsa.size() < kHeaderSize + 2 * cell_count) return std::nullopt;
  const bool has_unicode = vcsu.size() >= 4 * cell_count;

  StartupScreen screen(columns, rows);
  screen.cursor_column = static_cast<uint8_t>(vcsa[2]);
  screen.cursor_row = static_cast<uint8_t>(vcsa[3]);
  for (int row = 0; row < rows && row < source_rows; ++row) {
    for (int column = 0; column < columns && column < source_columns; ++column) {
      // Steps by the source's width, which may differ from the width of the screen being filled.
      const size_t index = static_cast<size_t>(row * source_columns + column);
      uint8_t character = static_cast<uint8_t>(vcsa[kHeaderSize + 2 * index]);
      const auto attribute = static_cast<uint8_t>(vcsa[kHeaderSize + 2 * index + 1]);
      if (has_unicode) {
        uint32_t code_point = 0;
        // Copied rather than read through a pointer, as the text's bytes need not be aligned for a
        // 32-bit value.
        std::memcpy(&code_point, vcsu.data() + 4 * index, sizeof code_point);
        character = Cp437FromCodePoint(static_cast<char32_t>(code_point)).value_or('?');
      }
      screen.At(column, row) = {character, monochrome ? MonochromeAttribute(attribute) : attribute};
    }
  }
  return screen;
}

}  // namespace host
