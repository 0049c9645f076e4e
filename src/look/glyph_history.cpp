/*
 * Draws the history icon in one of two ways, decided at each draw, and opens its list in a window
 * with the program's frame.
 */
#include "look/glyph_history.h"

#include "look/glyph_history_window.h"
#include "platform/controls/tinputline.h"
#include "screen/frame_glyphs.h"
#include "screen/glyphs_loaded.h"

const uint8_t CGlyphHistory[] = {3, 22, 23, 32};

void TGlyphHistory::Draw() {
  if (!GlyphsLoaded) {
    THistory::Draw();
    return;
  }
  TDrawBuffer b;
  // The row is blanked first, so cells the icon does not reach still get the background colour.
  b.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(2)), Size.x);
  b.MoveStr(0, RestoreIcon, static_cast<uint8_t>(GetColor(3)));
  WriteLine(0, 0, Size.x, Size.y, b);
}

TPalette TGlyphHistory::GetPalette() const {
  return TPalette(CGlyphHistory);
}

THistoryWindow* TGlyphHistory::InitHistoryWindow(const TRect& bounds) {
  auto* window = new TGlyphHistoryWindow(bounds, HistoryId);
  // The list shows the input line's help context; Link is dereferenced and must not be null.
  window->HelpCtx = Link->HelpCtx;
  return window;
}
