/*
 * Holds one run-wide flag, false until start-up code sets it.
 */
#include "screen/glyphs_loaded.h"

bool GlyphsLoaded = false;
