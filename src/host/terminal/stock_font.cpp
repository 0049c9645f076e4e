/*
 * Maps a character height to the machine ROM's matching font, without scaling another height.
 */
#include "host/terminal/stock_font.h"

#include "machine/bios/rom_font.h"

namespace host {

std::span<const uint8_t> StockFont(int character_height) {
  if (character_height == 16) return pc::RomFont16();
  if (character_height == 8) return pc::RomFont8();
  return {};
}

}  // namespace host
