#include "host/terminal/stock_font.h"

#if __has_include("machine/rom_font.h")
#include "machine/rom_font.h"
#define HOST_HAS_ROM_FONT 1
#endif

namespace host {

std::span<const uint8_t> StockFont([[maybe_unused]] int character_height) {
#ifdef HOST_HAS_ROM_FONT
  if (character_height == 16) return pc::RomFont16();
  if (character_height == 8) return pc::RomFont8();
#endif
  return {};
}

}  // namespace host
