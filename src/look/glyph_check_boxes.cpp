/*
 * Reads the box and marks afresh at each draw and stores neither.
 */
#include "look/glyph_check_boxes.h"

#include "screen/frame_glyphs.h"

void TGlyphCheckBoxes::Draw() {
  DrawMultiBox(CheckBoxIcon, CheckBoxMarks);
}
