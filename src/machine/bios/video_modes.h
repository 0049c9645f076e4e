#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// The text modes the video BIOS knows. 02h, 03h and 07h are the standard 80 by 25 modes; 50h to
// 59h are extended text modes of fixed sizes, as SVGA BIOSes offer them; 5Ah is the extended
// mode whose size is the host's screen, so that a terminal of any size has a mode that fills it.
struct TextMode {
  uint8_t number = 0x03;
  int columns = 80;
  int rows = 25;
  bool monochrome = false;
};

inline constexpr uint8_t kHostSizedMode = 0x5A;

// The mode `number` names, with the host's screen size for the host-sized mode; nothing for a
// mode the BIOS does not have (graphics modes among them).
std::optional<TextMode> FindTextMode(uint8_t number, int host_columns, int host_rows);

// The mode a screen of this size starts in: 80 by 25 colour is mode 3; 80 by 43 and 80 by 50 are
// mode 3 with the 8-row font loaded afterwards (`needs_8_row_font`); other sizes an extended
// mode; monochrome is mode 7, with the 8-row font above 25 rows. The size is clamped to what
// the text window holds.
struct StartupMode {
  TextMode mode;
  bool needs_8_row_font = false;
};
StartupMode StartupModeFor(int columns, int rows, bool monochrome);

// The character height the BIOS uses for a mode of this many rows: the 16-row font for up to 25
// rows, the 8-row font above that (as the 8x8 font gives 43 or 50 rows on EGA and VGA).
inline int CharacterHeightFor(int rows) {
  return rows <= 25 ? 16 : 8;
}

}  // namespace pc
