#pragma once

// Tells the display, through the machine's rendering registry, how a terminal shows each of the
// 27 redefined shapes, in both cell heights, so that a terminal shows the loaded glyph set.
void RegisterRedefinedGlyphRenderings();
