#pragma once

#include "platform/views/tbackground.h"

// The desktop's background: the DOS screen saved at start-up instead of a pattern, so that the
// program's windows stand over the user's previous screen. While the redefined glyph set is
// loaded, characters whose shapes it may have changed are drawn as neutral ones, so the old
// screen never shows stray frame pieces or buttons. Beyond the copy (the screen grew): blanks in
// light grey on black, as a cleared screen holds. Without a saved copy: blanks in colour 1.
class TScreenBackground : public TBackground {
 public:
  explicit TScreenBackground(const TRect& bounds);

  void Draw() override;

 private:
  void DrawSavedRow(int y, TDrawBuffer& buffer) const;
};
