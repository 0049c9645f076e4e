#pragma once

#include <cstdint>

#include "look/glyph_dialog.h"

// The window centred on the screen while a window is moved by keyboard: it tells how to move
// the window and how to finish, and its modal run is the move. Its text is left out when the
// window being moved lacks wfMoveHint.
class THintWindow : public TGlyphDialog {
 public:
  explicit THintWindow(TGlyphDialog* window);

  // Has the target carry out the whole keyboard move, then ends.
  uint16_t Execute() override;

  TGlyphDialog* Target;  // the window being moved; not owned
};

// What the hint window says: the character 3 centres the rows of its paragraph, CR ends one.
extern const char HintText[];
