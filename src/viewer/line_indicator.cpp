#include "viewer/line_indicator.h"

#include <array>
#include <charconv>
#include <string_view>

#include "screen/frame_glyphs.h"

const uint8_t CLineIndicator[] = {2, 2, 3};  // the length, then the entries

namespace {

// FrameChars: the sets for an active, a passive and a dragged frame; in each, the bottom line.
constexpr int kActiveSet = 0;
constexpr int kPassiveSet = 1;
constexpr int kDraggingSet = 2;
constexpr int kBottomLine = 5;

constexpr int kColonCell = 7;

// Room for " line:column " with two numbers of an int's most digits.
using LocationRoom = std::array<char, 2 * 11 + 3>;

// " line:column ", counted from 1. Made with the standard library's conversion rather than the
// program's formatter: it is drawn again on every key that scrolls, and the formatter costs ten
// times as much.
std::string_view LocationText(TPoint location, LocationRoom& room) {
  char* const last = room.data() + room.size();
  char* end = room.data();
  *end++ = ' ';
  // Each number leaves room for what follows it.
  end = std::to_chars(end, last - 2, location.y + 1).ptr;
  *end++ = ':';
  end = std::to_chars(end, last - 1, location.x + 1).ptr;
  *end++ = ' ';
  return {room.data(), static_cast<size_t>(end - room.data())};
}

}  // namespace

TLineIndicator::TLineIndicator(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowLoY | gfGrowHiY;
}

void TLineIndicator::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  char fill = FrameChars[GetState(sfActive) ? kActiveSet : kPassiveSet][kBottomLine];
  if (GetState(sfDragging)) {
    color = static_cast<uint8_t>(GetColor(2));
    fill = FrameChars[kDraggingSet][kBottomLine];
  }
  TDrawBuffer buffer;
  buffer.MoveChar(0, fill, color, Size.x);
  LocationRoom room;
  const std::string_view text = LocationText(Location, room);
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
