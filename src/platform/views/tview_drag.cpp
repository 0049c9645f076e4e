// Placing a view: grow modes when the owner changes size, Locate within the size limits, and
// dragging by mouse and keyboard.
#include <algorithm>

#include "platform/services/event_manager.h"
#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"
#include "platform/views/tview.h"

namespace {

// One coordinate after the owner's side grew by `delta` to `size`: moved along, or kept in
// proportion when the view grows relative to its owner.
int GrowCoordinate(int value, int size, int delta, bool relative) {
  if (!relative) return value + delta;
  const int old_size = size - delta;
  if (old_size == 0) return value;
  return (value * size + old_size / 2) / old_size;
}

// The limits of a drag within the owner as it is now: the screen, and with it the desktop, can
// change size while a window is being dragged.
TRect WithinOwner(const TView& view, TRect limits) {
  if (view.Owner != nullptr) limits.Intersect(view.Owner->GetExtent());
  return limits;
}

}  // namespace

void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  const bool relative = (GrowMode & gfGrowRel) != 0;
  const TPoint owner_size = Owner != nullptr ? Owner->Size : Size;
  if ((GrowMode & gfGrowLoX) != 0) {
    bounds.A.x = GrowCoordinate(bounds.A.x, owner_size.x, delta.x, relative);
  }
  if ((GrowMode & gfGrowHiX) != 0) {
    bounds.B.x = GrowCoordinate(bounds.B.x, owner_size.x, delta.x, relative);
  }
  if ((GrowMode & gfGrowLoY) != 0) {
    bounds.A.y = GrowCoordinate(bounds.A.y, owner_size.y, delta.y, relative);
  }
  if ((GrowMode & gfGrowHiY) != 0) {
    bounds.B.y = GrowCoordinate(bounds.B.y, owner_size.y, delta.y, relative);
  }
  if (relative) {
    bounds.B.x = std::min(bounds.B.x, bounds.A.x + owner_size.x);
    bounds.B.y = std::min(bounds.B.y, bounds.A.y + owner_size.y);
  }
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  bounds.B.x = bounds.A.x + std::clamp(bounds.B.x - bounds.A.x, min.x, std::max(min.x, max.x));
  bounds.B.y = bounds.A.y + std::clamp(bounds.B.y - bounds.A.y, min.y, std::max(min.y, max.y));
}

void TView::Locate(TRect& bounds) {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  bounds.B.x = bounds.A.x + std::clamp(bounds.B.x - bounds.A.x, min.x, std::max(min.x, max.x));
  bounds.B.y = bounds.A.y + std::clamp(bounds.B.y - bounds.A.y, min.y, std::max(min.y, max.y));
  TRect old = GetBounds();
  if (bounds == old) return;
  ChangeBounds(bounds);
  if (Owner != nullptr && (State & sfVisible) != 0) {
    // What the view left uncovered is drawn again by the views behind it.
    old.Union(bounds);
    if ((State & sfShadow) != 0) old.B += ShadowSize;
    DrawUnderRect(old, nullptr);
  }
}

void TView::MoveGrow(TPoint origin, TPoint size, const TRect& limits, TPoint minSize,
                     TPoint maxSize, uint8_t mode) {
  const TRect within = WithinOwner(*this, limits);
  if (Owner != nullptr)
    maxSize = {std::min(maxSize.x, Owner->Size.x), std::min(maxSize.y, Owner->Size.y)};
  size.x = std::clamp(size.x, minSize.x, std::max(minSize.x, maxSize.x));
  size.y = std::clamp(size.y, minSize.y, std::max(minSize.y, maxSize.y));
  // At least one column and one row of the view stay within the limits.
  origin.x = std::min(std::max(origin.x, within.A.x - size.x + 1), within.B.x - 1);
  origin.y = std::min(std::max(origin.y, within.A.y - size.y + 1), within.B.y - 1);
  if ((mode & dmLimitLoX) != 0) origin.x = std::max(origin.x, within.A.x);
  if ((mode & dmLimitLoY) != 0) origin.y = std::max(origin.y, within.A.y);
  if ((mode & dmLimitHiX) != 0) origin.x = std::min(origin.x, within.B.x - size.x);
  if ((mode & dmLimitHiY) != 0) origin.y = std::min(origin.y, within.B.y - size.y);
  TRect r(origin, origin + size);
  Locate(r);
}

void TView::DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                     TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    DragByMouse(event, mode, limits, minSize, maxSize);
  } else {
    DragByKeyboard(event, mode, limits, minSize, maxSize);
  }
  SetState(sfDragging, false);
}

void TView::DragByMouse(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                        TPoint maxSize) {
  auto owner_local = [this](TPoint where) {
    return Owner != nullptr ? Owner->MakeLocal(where) : where;
  };
  // Every position counts, the one where the button is let go included.
  if ((mode & dmDragMove) != 0) {
    const TPoint grip = Origin - owner_local(event.Mouse.Where);
    bool held = true;
    while (held) {
      held = MouseEvent(event, evMouseMove);
      MoveGrow(owner_local(event.Mouse.Where) + grip, Size, limits, minSize, maxSize, mode);
    }
  } else if ((mode & dmDragGrow) != 0) {
    const TPoint grip = Size - (owner_local(event.Mouse.Where) - Origin);
    bool held = true;
    while (held) {
      held = MouseEvent(event, evMouseMove);
      MoveGrow(Origin, owner_local(event.Mouse.Where) - Origin + grip, limits, minSize, maxSize,
               mode);
    }
  }
}

void TView::DragByKeyboard(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                           TPoint maxSize) {
  TRect saved = GetBounds();
  const TPoint owner_size = Owner != nullptr ? Owner->Size : TPoint{};
  do {
    KeyEvent(event);
    TPoint origin = Origin;  // after the key: waiting for it may have moved the view
    TPoint size = Size;
    const TRect within = WithinOwner(*this, limits);
    const bool shifted = (event.KeyDown.ShiftState & kbShift) != 0;
    auto change = [&](int dx, int dy) {
      if ((mode & dmDragMove) != 0 && !shifted) {
        origin += TPoint{dx, dy};
      } else if ((mode & dmDragGrow) != 0 && shifted) {
        size += TPoint{dx, dy};
      }
    };
    auto move_to = [&](int x, int y) {
      if ((mode & dmDragMove) != 0) origin = {x, y};
    };
    switch (event.KeyDown.KeyCode & 0xFF00) {
      case kbLeft:
        change(-1, 0);
        break;
      case kbRight:
        change(1, 0);
        break;
      case kbUp:
        change(0, -1);
        break;
      case kbDown:
        change(0, 1);
        break;
      case kbCtrlLeft:
        change(-8, 0);
        break;
      case kbCtrlRight:
        change(8, 0);
        break;
      case kbHome:
        move_to(within.A.x, origin.y);
        break;
      case kbEnd:
        move_to(within.B.x - size.x, origin.y);
        break;
      case kbPgUp:
        move_to(origin.x, within.A.y);
        break;
      case kbPgDn:
        move_to(origin.x, within.B.y - size.y);
        break;
      default:
        break;
    }
    MoveGrow(origin, size, limits, minSize, maxSize, mode);
  } while (event.KeyDown.KeyCode != kbEnter && event.KeyDown.KeyCode != kbEsc);
  // Esc puts the view back where it was, unless the owner has changed size meanwhile and the
  // place from before may lie outside it.
  const bool owner_kept_size = Owner == nullptr || Owner->Size == owner_size;
  if (event.KeyDown.KeyCode == kbEsc && owner_kept_size) Locate(saved);
}
