/*
 * Keeps a view's offset into a larger area in step with up to two scroll bars. The bars hold the
 * position: the wheel and ScrollTo only set their values, and the broadcast a bar sends on a
 * change comes back through HandleEvent to ScrollDraw, which copies the values into Delta. While
 * DrawLock is above zero a change only sets DrawFlag, and CheckDraw makes up the redraw later.
 */
#include "platform/views/tscroller.h"

#include "platform/views/tgroup.h"
#include "platform/views/tscrollbar.h"

const uint8_t CScroller[] = {2, 6, 7};

TScroller::TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar)
    : TView(bounds), HScrollBar(hScrollBar), VScrollBar(vScrollBar) {
  Options |= ofSelectable;
  EventMask |= evBroadcast | evMouseWheel;
}

TPalette TScroller::GetPalette() const {
  return TPalette(CScroller);
}

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // Holds back the redraw that new bar values would cause, since DrawView below draws once in any
  // case.
  ++DrawLock;
  SetLimit(Limit.x, Limit.y);
  --DrawLock;
  DrawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (DrawLock == 0 && DrawFlag) {
    DrawFlag = false;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseWheel && VScrollBar != nullptr) {
    VScrollBar->SetValue(VScrollBar->Value + WheelScrollLines * event.Mouse.Wheel);
    ClearEvent(event);
    return;
  }
  // Without the null test, a message with no sender would match an absent bar.
  if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
      event.Message.InfoPtr != nullptr &&
      (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
    ScrollDraw();
  }
}

void TScroller::ScrollDraw() {
  TPoint d{HScrollBar != nullptr ? HScrollBar->Value : 0,
           VScrollBar != nullptr ? VScrollBar->Value : 0};
  if (d == Delta) return;
  // Keeps the cursor on the same cell of the area: at row 5, Delta.y going from 10 to 12 puts it
  // at row 3.
  SetCursor(Cursor.x + Delta.x - d.x, Cursor.y + Delta.y - d.y);
  Delta = d;
  if (DrawLock != 0) {
    DrawFlag = true;
  } else {
    DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  ++DrawLock;
  if (HScrollBar != nullptr) HScrollBar->SetValue(x);
  if (VScrollBar != nullptr) VScrollBar->SetValue(y);
  --DrawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  ++DrawLock;
  if (HScrollBar != nullptr) {
    // With 100 columns in a view of 80, offsets run from 0 to 20 and a page is 79, so one column
    // stays in sight.
    HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.x, Size.x - 1, HScrollBar->ArStep);
  }
  if (VScrollBar != nullptr) {
    VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.y, Size.y - 1, VScrollBar->ArStep);
  }
  --DrawLock;
  CheckDraw();
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
  // While the owner is taken apart the bars may have gone before this view.
  if (bar == nullptr || Owner == nullptr || Owner->IndexOf(bar) < 0) return;
  if (GetState(sfActive | sfSelected)) {
    bar->Show();
  } else {
    bar->Hide();
  }
}

void TScroller::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfActive | sfSelected)) != 0) {
    ShowScrollBar(HScrollBar);
    ShowScrollBar(VScrollBar);
  }
}
