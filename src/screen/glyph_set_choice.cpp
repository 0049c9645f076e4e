/*
 * Turns a mode word into a table and its matching row count, which must agree, and passes both to
 * LoadGlyphSet.
 */
#include "screen/glyph_set_choice.h"

#include "platform/views/program_globals.h"
#include "screen/glyph_loader.h"
#include "screen/glyph_tables.h"

void LoadGlyphsForMode(uint16_t mode_word, bool redefined) {
  if ((mode_word & smFont8x8) != 0) {
    LoadGlyphSet((redefined ? RedefinedGlyphs8 : StandardGlyphs8).data(), 8);
  } else {
    LoadGlyphSet((redefined ? RedefinedGlyphs16 : StandardGlyphs16).data(), 16);
  }
}
