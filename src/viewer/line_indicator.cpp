/*
 * Draws the position text over a piece of the window's bottom frame line. Each change of location
 * or of the active or dragging state redraws the whole row, with the frame character and colour
 * picked afresh from the current state.
 */
#include "viewer/line_indicator.h"

#include "platform/base/format_str.h"
#include "screen/frame_glyphs.h"

const uint8_t CLineIndicator[] = {2, 2, 3};  // the length, then the entries

namespace {

// FrameChars: the sets for an active, a passive and a dragged frame; in each, the bottom line.
constexpr int kActiveSet = 0;
constexpr int kPassiveSet = 1;
constexpr int kDraggingSet = 2;
constexpr int kBottomLine = 5;

constexpr int kColonCell = 7;

}  // namespace

TLineIndicator::TLineIndicator(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowLoY | gfGrowHiY;
}

void TLineIndicator::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  char fill = FrameChars[GetState(sfActive) ? kActiveSet : kPassiveSet][kBottomLine];
  // Dragging is tested last, so it overrides the active or passive look.
  if (GetState(sfDragging)) {
    color = static_cast<uint8_t>(GetColor(2));
    fill = FrameChars[kDraggingSet][kBottomLine];
  }
  TDrawBuffer buffer;
  buffer.MoveChar(0, fill, color, Size.x);
  const TFormatParam params[] = {{.Number = Location.y + 1}, {.Number = Location.x + 1}};
  const std::string text = FormatStr(" %d:%d ", params, 2);
  const int colon = static_cast<int>(text.find(':'));
  buffer.MoveStr(kColonCell - colon, text, color);
  WriteLine(0, 0, Size.x, 1, buffer);
}

TPalette TLineIndicator::GetPalette() const {
  return TPalette(CLineIndicator);
}

void TLineIndicator::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  // Draw depends on just these two states, so other state changes need no redraw from here.
  if ((state & (sfDragging | sfActive)) != 0) DrawView();
}

void TLineIndicator::SetLocation(TPoint location) {
  Location = location;
  DrawView();
}
