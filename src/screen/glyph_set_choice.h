#pragma once

#include <cstdint>

// Loads the redefined or the standard glyph table whose cell height suits the video mode word:
// the 8-row table when it carries smFont8x8 (more than 25 rows), the 16-row table otherwise.
void LoadGlyphsForMode(uint16_t mode_word, bool redefined);
