#pragma once

#include <cstdint>

#include "platform/controls/thistory.h"

// History icon colours, into the owner's palette: the framework's arrow and sides, then the
// glyph icon.
extern const uint8_t CGlyphHistory[];

// The history icon beside an input line, drawn as the glyph set's down-arrow button while the
// redefined glyphs are loaded (the framework's icon otherwise); its list drops down in a
// TGlyphHistoryWindow.
class TGlyphHistory : public THistory {
 public:
  using THistory::THistory;

  void Draw() override;
  TPalette GetPalette() const override;
  THistoryWindow* InitHistoryWindow(const TRect& bounds) override;
};
