#include "screen/glyph_desktop.h"

#include "screen/screen_background.h"

TGlyphDesktop::TGlyphDesktop(const TRect& bounds) : TDesktop(bounds) {
  // The base constructor could only reach its own InitBackground.
  ReplaceBackground();
}

void TGlyphDesktop::InitBackground() {
  Background = new TScreenBackground(GetExtent());
}
