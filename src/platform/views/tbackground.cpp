/*
 * Builds one row of the pattern character and has it written on all lines of the view, which
 * stretches with its owner.
 */
#include "platform/views/tbackground.h"

namespace {

const uint8_t CBackground[] = {1, 1};

}  // namespace

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, static_cast<uint8_t>(GetColor(1)), Size.x);
  WriteLine(0, 0, Size.x, Size.y, b);
}

TPalette TBackground::GetPalette() const {
  return TPalette(CBackground);
}
