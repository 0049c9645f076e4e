/*
 * Builds the framework's history window around a glyph frame, then overrides its drag mode, grow
 * mode and flags.
 */
#include "look/glyph_history_window.h"

#include "look/glyph_frame.h"
#include "look/window_flags.h"

TGlyphHistoryWindow::TGlyphHistoryWindow(const TRect& bounds, uint8_t historyId)
    : THistoryWindow(bounds, historyId, NewGlyphFrame) {
  DragMode = 0;
  GrowMode = 0;
  // Assigned rather than added, which drops every other flag set during construction.
  Flags = wfClose | wfPlainFrame;
}
