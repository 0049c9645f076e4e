#pragma once

// Whether the redefined glyph set is in use for this run: set once by the program entry before
// the application is built (true unless running under Windows in enhanced mode, whose display
// would not show redefined shapes), and read by everything that chooses between glyph shapes
// and plain characters.
extern bool GlyphsLoaded;
