/*
 * Places a view in its owner, maps its colours, switches its state bits and moves it within the
 * owner's list. Positions and colour indices are resolved by walking the Owner chain outward,
 * adding origins or looking up palettes on the way. SetState stores the bits first and only then
 * draws or informs the owner, so the drawing code already sees the new state. MoveTo and GrowTo
 * pass through Locate, which applies the size limits, while SetBounds only stores the rectangle.
 */
#include "platform/views/tview.h"

#include <climits>

#include "platform/views/tgroup.h"

TView* TView::TheTopView = nullptr;
uint8_t TView::ErrorAttr = 0xCF;

TView::TView(const TRect& bounds) {
  SetBounds(bounds);
}

TView::~TView() {
  if (Owner != nullptr) Owner->Delete(this);
}

// Geometry.

TRect TView::GetBounds() const {
  return TRect(Origin, Origin + Size);
}

TRect TView::GetExtent() const {
  return TRect({0, 0}, Size);
}

TRect TView::GetClipRect() const {
  // Intersected in the owner's coordinates, then moved to the view's own: a view over columns 10
  // to 30 with an owner clip of 0 to 20 yields 0 to 10.
  TRect clip = GetBounds();
  if (Owner != nullptr) clip.Intersect(Owner->Clip);
  clip.Move(-Origin.x, -Origin.y);
  return clip;
}

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = Owner != nullptr ? Owner->Size : TPoint{INT_MAX, INT_MAX};
}

void TView::MoveTo(int x, int y) {
  TRect r(x, y, x + Size.x, y + Size.y);
  Locate(r);
}

void TView::GrowTo(int x, int y) {
  TRect r(Origin.x, Origin.y, Origin.x + x, Origin.y + y);
  Locate(r);
}

TPoint TView::MakeGlobal(TPoint source) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) source += v->Origin;
  return source;
}

TPoint TView::MakeLocal(TPoint source) const {
  for (const TView* v = this; v != nullptr; v = v->Owner) source -= v->Origin;
  return source;
}

bool TView::MouseInView(TPoint mouse) const {
  return GetExtent().Contains(MakeLocal(mouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
  return (State & sfVisible) != 0 && MouseInView(event.Mouse.Where);
}

// Colours.

TPalette TView::GetPalette() const {
  return {};
}

uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return ErrorAttr;
  for (const TView* v = this; v != nullptr; v = v->Owner) {
    // Each result is the index into the next owner's palette, and the last one is the attribute.
    // Indices count from 1, so 0 or one beyond the length gives ErrorAttr; an empty palette passes
    // the index on unchanged.
    const TPalette palette = v->GetPalette();
    if (palette.Empty()) continue;
    if (color > palette.Length()) return ErrorAttr;
    color = palette[color];
    if (color == 0) return ErrorAttr;
  }
  return color;
}

uint16_t TView::GetColor(uint16_t color) const {
  uint16_t result = MapColor(static_cast<uint8_t>(color & 0xFF));
  // A zero high byte means a single colour; mapping it would put ErrorAttr there.
  if ((color >> 8) != 0)
    result |= static_cast<uint16_t>(MapColor(static_cast<uint8_t>(color >> 8)) << 8);
  return result;
}

// State.

void TView::SetState(uint16_t state, bool enable) {
  State = static_cast<uint16_t>(enable ? (State | state) : (State & ~state));
  if (Owner == nullptr) return;
  // Compares the whole argument, so the follow-up work runs only when one flag is passed; a
  // combination just stores its bits.
  switch (state) {
    case sfVisible:
      // Must come before DrawShow, because DrawView does nothing without sfExposed.
      if ((Owner->State & sfExposed) != 0) SetState(sfExposed, enable);
      if (enable) {
        DrawShow(nullptr);
      } else {
        DrawHide(nullptr);
      }
      if ((Options & ofSelectable) != 0) Owner->ResetCurrent();
      break;
    case sfCursorVis:
    case sfCursorIns:
      DrawCursor();
      break;
    case sfShadow:
      DrawUnderView(true, nullptr);
      break;
    case sfFocused:
      ResetCursor();
      Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

void TView::Show() {
  if ((State & sfVisible) == 0) SetState(sfVisible, true);
}

void TView::Hide() {
  if ((State & sfVisible) != 0) SetState(sfVisible, false);
}

void TView::Select() {
  if ((Options & ofSelectable) == 0 || Owner == nullptr) return;
  if ((Options & ofTopSelect) != 0) {
    PutInFrontOf(Owner->First());
  } else {
    Owner->SetCurrent(this, normalSelect);
  }
}

bool TView::Focus() {
  if ((State & (sfSelected | sfModal)) != 0 || Owner == nullptr) return true;
  // The owners take the focus first, from the outermost in; if one refuses, or the current view
  // fails its validation, this view isn't selected.
  if (!Owner->Focus()) return false;
  TView* current = Owner->Current;
  if (current != nullptr && (current->Options & ofValidate) != 0 &&
      !current->Valid(cmReleasedFocus)) {
    return false;
  }
  Select();
  return true;
}

void TView::PutInFrontOf(TView* target) {
  if (Owner == nullptr || target == this || target == NextView() ||
      (target != nullptr && target->Owner != Owner)) {
    return;
  }
  TGroup* owner = Owner;
  if ((State & sfVisible) == 0) {
    owner->RemoveView(this);
    owner->InsertView(this, target);
    return;
  }
  // Moving back uncovers what lies behind the view's old place; moving forward covers.
  TView* last_view = NextView();
  // Walking on from target meets this view only if target lies ahead of it. Otherwise the move is
  // backwards and redrawing stops at target.
  TView* p = target;
  while (p != nullptr && p != this) p = p->NextView();
  if (p == nullptr) last_view = target;
  // Cleared so that the views behind can draw over the old place, which DrawHide does before the
  // list changes.
  State &= static_cast<uint16_t>(~sfVisible);
  if (last_view == target) DrawHide(last_view);
  owner->RemoveView(this);
  owner->InsertView(this, target);
  State |= sfVisible;
  if (last_view != target) DrawShow(last_view);
  if ((Options & ofSelectable) != 0) {
    owner->ResetCurrent();
    owner->DrawCursor();
  }
}

void TView::Awaken() {}

uint16_t TView::GetHelpCtx() {
  return (State & sfDragging) != 0 ? hcDragging : HelpCtx;
}

bool TView::Valid(uint16_t) {
  return true;
}

// Data.

uint16_t TView::DataSize() {
  return 0;
}
void TView::GetData(void*) {}
void TView::SetData(void*) {}

// The owner's list.

TView* TView::NextView() const {
  if (Owner == nullptr || this == Owner->Last) return nullptr;
  return Next;
}

TView* TView::Prev() const {
  if (Next == nullptr) return nullptr;
  // The ring links forward only, so the predecessor is found by going all the way round.
  const TView* p = this;
  while (p->Next != this) p = p->Next;
  return const_cast<TView*>(p);
}

TView* TView::PrevView() const {
  if (Owner == nullptr || this == Owner->First()) return nullptr;
  return Prev();
}
