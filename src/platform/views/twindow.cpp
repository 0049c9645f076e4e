#include "platform/views/twindow.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/strings.h"
#include "platform/views/tframe.h"
#include "platform/views/tscrollbar.h"

// The three window colour sets: frame passive, frame active, frame icons, scroll bar page,
// scroll bar controls, scroller normal text, scroller selected text, reserved.
const uint8_t CBlueWindow[] = {8, 8, 9, 10, 11, 12, 13, 14, 15};
const uint8_t CCyanWindow[] = {8, 16, 17, 18, 19, 20, 21, 22, 23};
const uint8_t CGrayWindow[] = {8, 24, 25, 26, 27, 28, 29, 30, 31};

TFrame* TWindow::NewFrame(const TRect& extent) {
  return new TFrame(extent);
}

TWindow::TWindow(const TRect& bounds, std::string_view title, int number)
    : TWindow(bounds, title, number, NewFrame) {}

TWindow::TWindow(const TRect& bounds, std::string_view title, int number, FrameFactory initFrame)
    : TGroup(bounds),
      ZoomRect(GetBounds()),
      Number(number),
      Title(LimitString(title)),
      init_frame_(initFrame) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  InitFrame();
  if (Frame != nullptr) Insert(Frame);
}

// Hidden here, while it is still a window: losing the selection then disables the window's
// commands, which the base destructors could no longer reach.
TWindow::~TWindow() {
  Hide();
}

void TWindow::InitFrame() {
  Frame = init_frame_ != nullptr ? init_frame_(GetExtent()) : nullptr;
}

void TWindow::Close() {
  if (Valid(cmClose)) delete this;
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
  const TRect r = GetExtent();
  auto* bar =
      new TScrollBar((options & sbVertical) != 0 ? TRect(r.B.x - 1, r.A.y + 1, r.B.x, r.B.y - 1)
                                                 : TRect(r.A.x + 2, r.B.y - 1, r.B.x - 2, r.B.y));
  Insert(bar);
  if ((options & sbHandleKeyboard) != 0) bar->Options |= ofPostProcess;
  return bar;
}

std::string TWindow::GetTitle(int) {
  return Title;
}

TPalette TWindow::GetPalette() const {
  static const uint8_t* const palettes[] = {CBlueWindow, CCyanWindow, CGrayWindow};
  if (Palette < 0 || Palette > wpGrayWindow) return {};
  return TPalette(palettes[Palette]);
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    const bool for_me = event.Message.InfoPtr == nullptr || event.Message.InfoPtr == this;
    switch (event.Message.Command) {
      case cmResize:
        if ((Flags & (wfMove | wfGrow)) != 0 && Owner != nullptr) {
          KeyboardDrag();
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) != 0 && for_me) {
          ClearEvent(event);
          if ((State & sfModal) == 0) {
            Close();  // may destroy this window: nothing may follow
          } else {
            TEvent cancel;
            cancel.What = evCommand;
            cancel.Message.Command = cmCancel;
            cancel.Message.InfoPtr = nullptr;
            PutEvent(cancel);
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) != 0 && for_me) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyDown.KeyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyDown.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
             event.Message.InfoPtr == reinterpret_cast<void*>(static_cast<intptr_t>(Number)) &&
             (Options & ofSelectable) != 0) {
    Select();
    ClearEvent(event);
  }
}

void TWindow::KeyboardDrag() {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  TEvent event;
  event.What = evCommand;
  event.Message.Command = cmResize;
  DragView(event, static_cast<uint8_t>(DragMode | (Flags & (wfMove | wfGrow))), Owner->GetExtent(),
           min, max);
}

void TWindow::SetState(uint16_t state, bool enable) {
  TGroup::SetState(state, enable);
  if ((state & sfSelected) != 0) SetState(sfActive, enable);
  if ((state & sfSelected) != 0 || ((state & sfExposed) != 0 && (State & sfSelected) != 0)) {
    TCommandSet commands{cmNext, cmPrev};
    if ((Flags & (wfGrow | wfMove)) != 0) commands.EnableCmd(cmResize);
    if ((Flags & wfClose) != 0) commands.EnableCmd(cmClose);
    if ((Flags & wfZoom) != 0) commands.EnableCmd(cmZoom);
    if (enable) {
      EnableCommands(commands);
    } else {
      DisableCommands(commands);
    }
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TGroup::SizeLimits(min, max);
  min = MinWinSize;
}

namespace {

// `bounds` moved, and if need be shrunk to no less than `min`, to lie within an owner of size
// `max`. Where the owner is smaller than `min`, they keep that size at the owner's top left.
void FitWithin(TRect& bounds, TPoint min, TPoint max) {
  const TPoint size{std::max(min.x, std::min(bounds.B.x - bounds.A.x, max.x)),
                    std::max(min.y, std::min(bounds.B.y - bounds.A.y, max.y))};
  bounds.A.x = std::clamp(bounds.A.x, 0, std::max(0, max.x - size.x));
  bounds.A.y = std::clamp(bounds.A.y, 0, std::max(0, max.y - size.y));
  bounds.B = bounds.A + size;
}

}  // namespace

void TWindow::CalcBounds(TRect& bounds, TPoint delta) {
  if (Owner == nullptr) {
    TView::CalcBounds(bounds, delta);
    return;
  }
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  // A zoomed window fills its owner, or where the owner is smaller than the smallest window,
  // has that size at the owner's top left corner. A window the owner shrank to its own size is
  // not zoomed, though it fills the owner.
  const TPoint old_owner_size = max - delta;
  const TPoint zoomed_size{std::max(min.x, old_owner_size.x), std::max(min.y, old_owner_size.y)};
  if (GetBounds() == TRect({0, 0}, zoomed_size) && !fit_.CutTo(Size)) {
    bounds = TRect({0, 0}, max);
    FitWithin(bounds, min, max);
    fit_ = {};
  } else {
    TView::CalcBounds(bounds, delta);
    fit_.Fit(bounds, Size, min, max);
  }
  // The place a zoomed window goes back to must lie within the owner too.
  zoom_fit_.Fit(ZoomRect, ZoomRect.B - ZoomRect.A, min, max);
}

void TWindow::FitInto(TPoint owner_size) {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  TRect bounds = GetBounds();
  fit_.Fit(bounds, Size, min, owner_size);
  if (bounds != GetBounds()) ChangeBounds(bounds);
}

bool TWindow::SizeBeforeFit::CutTo(TPoint size) const {
  return before.has_value() && size == fitted;
}

// A rectangle that an owner too small for it cut grows back towards the size it had before, so
// that a window shrunk by a small screen regains its size as the screen grows; a size changed
// since by other means (a resize) is the one kept instead.
void TWindow::SizeBeforeFit::Fit(TRect& bounds, TPoint size, TPoint min, TPoint max) {
  if (!CutTo(size)) before.reset();
  const TPoint wanted = before.value_or(size);
  if (before) {
    bounds.B = bounds.A + TPoint{std::max(bounds.B.x - bounds.A.x, wanted.x),
                                 std::max(bounds.B.y - bounds.A.y, wanted.y)};
  }
  FitWithin(bounds, min, max);
  const TPoint now = bounds.B - bounds.A;
  const bool cut = (now.x < wanted.x && now.x == max.x) || (now.y < wanted.y && now.y == max.y);
  if (cut) {
    before = wanted;
    fitted = now;
  } else {
    before.reset();
  }
}

void TWindow::Zoom() {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  if (Size != max) {
    ZoomRect = GetBounds();
    TRect r({0, 0}, max);
    Locate(r);
  } else {
    TRect r = ZoomRect;
    Locate(r);
  }
}
