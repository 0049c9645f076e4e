/*
 * Pairs the bitmap of each redefined glyph with the terminal rendering of its role. One list of
 * codes and roles serves both cell heights: RegisterTable walks it, cuts each glyph's rows out of
 * the given table and registers those bytes with what DefaultRendering returns.
 */
#include "screen/glyph_renderings_registration.h"

#include <array>
#include <cstdint>
#include <span>

#include "machine/pc.h"
#include "screen/glyph_roles.h"
#include "screen/glyph_tables.h"

namespace {

struct RoleOfCode {
  uint8_t code;
  GlyphRole role;
};

// The codes are the 27 of RedefinedCodes; a code redrawn in the tables but absent here would not
// be registered by RegisterTable.
constexpr std::array<RoleOfCode, 27> kRoles = {{
    {0xC9, GlyphRole::kFrameTopLeft},
    {0xBB, GlyphRole::kFrameTopRight},
    {0xC8, GlyphRole::kFrameBottomLeft},
    {0xBC, GlyphRole::kFrameBottomRight},
    {0xCD, GlyphRole::kFrameTop},
    {0xCF, GlyphRole::kFrameBottom},
    {0xBA, GlyphRole::kFrameLeft},
    {0xB6, GlyphRole::kFrameRight},
    {0xD5, GlyphRole::kCloseLeft},
    {0xB8, GlyphRole::kCloseRight},
    {0xD6, GlyphRole::kZoomLeft},
    {0xB7, GlyphRole::kZoomRight},
    {0xD3, GlyphRole::kRestoreLeft},
    {0xBD, GlyphRole::kRestoreRight},
    {0x1C, GlyphRole::kResizeLeft},
    {0x1D, GlyphRole::kResizeRight},
    {0xCC, GlyphRole::kCheckBoxLeft},
    {0xB9, GlyphRole::kCheckBoxRight},
    {0xCB, GlyphRole::kCheckBoxEmpty},
    {0xCE, GlyphRole::kCheckBoxChecked},
    {0xD4, GlyphRole::kRadioLeft},
    {0xBE, GlyphRole::kRadioRight},
    {0xCA, GlyphRole::kRadioOff},
    {0xD0, GlyphRole::kRadioOn},
    {0xB5, GlyphRole::kTick},
    {0x11, GlyphRole::kTriangleLeft},
    {0x10, GlyphRole::kTriangleRight},
}};

template <std::size_t TableSize>
void RegisterTable(const std::array<uint8_t, TableSize>& table) {
  // The cell height follows from the table size: 4096 / 256 = 16 and 2048 / 256 = 8. C9h (201) is
  // then cut from byte 3216 or 1608.
  constexpr std::size_t rows = TableSize / 256;
  for (const auto& [code, role] : kRoles) {
    pc::RegisterGlyphRendering(std::span(table).subspan(code * rows, rows), DefaultRendering(role));
  }
}

}  // namespace

void RegisterRedefinedGlyphRenderings() {
  RegisterTable(RedefinedGlyphs16);
  RegisterTable(RedefinedGlyphs8);
}
