/*
 * Draws a scroll bar and turns mouse, wheel and key input into a value between Min and Max.
 * Changes of value, range and steps all pass through SetParams, which limits the value, redraws
 * when the look differs from the one last drawn, and broadcasts cmScrollBarChanged through the
 * owner when the value moved. ThumbPos maps the value to a cell and TrackThumb maps a cell back,
 * so the two formulas have to agree.
 */
#include "platform/views/tscrollbar.h"

#include <algorithm>
#include <cstring>

#include "platform/services/hot_keys.h"
#include "platform/views/tgroup.h"

// DrawPos takes entry 1 for the page area, 2 for the arrows and 3 for the thumb.
const uint8_t CScrollBar[] = {3, 4, 5, 5};

namespace {

// In the order DrawPos indexes them: start arrow, end arrow, page area, thumb, and the fill of a
// bar without a range.
constexpr char kVerticalChars[] = "\x1E\x1F\xB1\xFE\xB2";
constexpr char kHorizontalChars[] = "\x11\x10\xB1\xFE\xB2";

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  EventMask |= evMouseWheel;
  if (Vertical()) {
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    std::memcpy(Chars, kVerticalChars, sizeof Chars);
  } else {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    std::memcpy(Chars, kHorizontalChars, sizeof Chars);
  }
}

TPalette TScrollBar::GetPalette() const {
  return TPalette(CScrollBar);
}

int TScrollBar::Length() const {
  // With at least 3 cells, Length() - 3 in ThumbPos cannot go negative.
  return std::max(3, Vertical() ? Size.y : Size.x);
}

int TScrollBar::ThumbPos() const {
  int range = Max - Min;
  if (range == 0) return 1;
  // Rounds to the nearest cell: with Min 0, Max 100 and a length of 10, Value 50 gives (50 * 7 +
  // 50) / 100 + 1 = 5, and Value 100 gives 8, the cell before the end arrow.
  return static_cast<int>((static_cast<long>(Value - Min) * (Length() - 3) + range / 2) / range) +
         1;
}

void TScrollBar::Draw() {
  DrawPos(ThumbPos());
}

void TScrollBar::DrawPos(int pos) {
  // Also records the positions TrackThumb draws ahead of Value, so SetParams compares against what
  // is really on screen.
  drawn_ = Look{pos, Length(), Max == Min};
  const int s = Length() - 1;
  const auto arrows = static_cast<uint8_t>(GetColor(2));
  const auto page = static_cast<uint8_t>(GetColor(1));
  DrawRun(0, 1, Chars[0], arrows);
  if (Max == Min) {
    DrawRun(1, s - 1, Chars[4], page);
  } else {
    DrawRun(1, s - 1, Chars[2], page);
    DrawRun(pos, 1, Chars[3], static_cast<uint8_t>(GetColor(3)));
  }
  DrawRun(s, 1, Chars[1], arrows);
}

// A vertical bar repeats one cell down its rows, so that a bar of any length reads no more of
// the draw buffer than its width.
void TScrollBar::DrawRun(int at, int count, char c, uint8_t color) {
  TDrawBuffer b;
  if (Vertical()) {
    b.MoveChar(0, c, color, Size.x);
    WriteLine(0, at, Size.x, count, b);
  } else {
    b.MoveChar(0, c, color, count);
    WriteLine(at, 0, count, Size.y, b);
  }
}

void TScrollBar::ScrollDraw() {
  Message(Owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) {
  // Bit 1 of the part selects a page over an arrow step, bit 0 the forward direction; the 4 that
  // PartAt adds for vertical bars touches neither.
  int step = (part & 2) != 0 ? PgStep : ArStep;
  return (part & 1) != 0 ? step : -step;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  // Max is raised first because std::clamp needs ordered limits: value 5, min 10, max 3 becomes
  // 10, 10, 10.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  int oldValue = Value;
  bool changed = value != Value || min != Min || max != Max;
  Value = value;
  Min = min;
  Max = max;
  PgStep = pgStep;
  ArStep = arStep;
  // Most steps of a long range leave the thumb in its cell: the bar would draw what it shows.
  if (changed && drawn_ != LookNow()) DrawView();
  // Sent after the fields are stored, so a receiver reads the new state; a change that leaves
  // Value alone sends nothing.
  if (oldValue != Value) ScrollDraw();
}

void TScrollBar::SetRange(int min, int max) {
  SetParams(Value, min, max, PgStep, ArStep);
}
void TScrollBar::SetStep(int pgStep, int arStep) {
  SetParams(Value, Min, Max, pgStep, arStep);
}
void TScrollBar::SetValue(int value) {
  SetParams(value, Min, Max, PgStep, ArStep);
}

int TScrollBar::PartAt(TPoint local) const {
  if (!GetExtent().Contains(local)) return -1;
  int mark = Vertical() ? local.y : local.x;
  int pos = ThumbPos();
  int part;
  // Without a range there is no thumb to grab, and its cell counts as page area.
  if (mark == pos && Max != Min) {
    return sbIndicator;
  } else if (mark < 1) {
    part = sbLeftArrow;
  } else if (mark < pos) {
    part = sbPageLeft;
  } else if (mark < Length() - 1) {
    part = sbPageRight;
  } else {
    part = sbRightArrow;
  }
  return Vertical() ? part + 4 : part;
}

void TScrollBar::TrackThumb(TEvent& event) {
  int s = Length() - 1;
  int pos = ThumbPos();
  do {
    TPoint local = MakeLocal(event.Mouse.Where);
    int mark = std::clamp(Vertical() ? local.y : local.x, 1, s - 1);
    if (mark != pos) {
      pos = mark;
      DrawPos(pos);
    }
  } while (MouseEvent(event, evMouseMove));
  // Value changes once, after the drag. This inverts ThumbPos: length 10 and range 0 to 100 turn
  // cell 5 into (4 * 100 + 3) / 7 = 57 and cell 8 into 100. With 3 cells, s - 2 is 0 and would
  // divide by zero.
  if (s > 2) {
    SetValue(static_cast<int>((static_cast<long>(pos - 1) * (Max - Min) + (s - 2) / 2) / (s - 2)) +
             Min);
  }
}

void TScrollBar::RepeatPart(TEvent& event, int part) {
  do {
    // The part is looked up afresh each time, so paging pauses once the thumb reaches the pointer
    // or the pointer leaves the part.
    if (PartAt(MakeLocal(event.Mouse.Where)) == part) SetValue(Value + ScrollStep(part));
  } while (MouseEvent(event, evMouseAuto));
}

bool TScrollBar::HandleKey(uint16_t keyCode) {
  int value;
  keyCode = CtrlToArrow(keyCode);
  if (Vertical()) {
    switch (keyCode) {
      case kbUp:
        value = Value - ArStep;
        break;
      case kbDown:
        value = Value + ArStep;
        break;
      case kbPgUp:
        value = Value - PgStep;
        break;
      case kbPgDn:
        value = Value + PgStep;
        break;
      case kbCtrlPgUp:
        value = Min;
        break;
      case kbCtrlPgDn:
        value = Max;
        break;
      default:
        return false;
    }
  } else {
    switch (keyCode) {
      case kbLeft:
        value = Value - ArStep;
        break;
      case kbRight:
        value = Value + ArStep;
        break;
      case kbCtrlLeft:
        value = Value - PgStep;
        break;
      case kbCtrlRight:
        value = Value + PgStep;
        break;
      case kbHome:
        value = Min;
        break;
      case kbEnd:
        value = Max;
        break;
      default:
        return false;
    }
  }
  // SetParams limits any overshoot; the key counts as handled even when Value is already at its
  // end.
  SetValue(value);
  return true;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      int part = PartAt(MakeLocal(event.Mouse.Where));
      if (part == sbIndicator) {
        TrackThumb(event);
      } else if (part >= 0) {
        RepeatPart(event, part);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if ((State & sfVisible) != 0 && HandleKey(event.KeyDown.KeyCode)) ClearEvent(event);
      break;
    case evMouseWheel:
      // Up and down by three lines a notch; sideways by one step (a column, in a list).
      SetValue(Value + (Vertical() ? WheelScrollLines : 1) * event.Mouse.Wheel * ArStep);
      ClearEvent(event);
      break;
    default:
      break;
  }
}
