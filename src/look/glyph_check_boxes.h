#pragma once

#include "platform/controls/tcheckboxes.h"

// Check boxes drawn with the box and the marks of the glyph set in force (CheckBoxIcon,
// CheckBoxMarks): the item's mark takes the third cell of the box.
class TGlyphCheckBoxes : public TCheckBoxes {
 public:
  using TCheckBoxes::TCheckBoxes;

  void Draw() override;
};
