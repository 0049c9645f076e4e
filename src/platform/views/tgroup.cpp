/*
 * Holds subviews in a circular list and passes drawing, focus, state changes, validation and data
 * transfer on to them. Only Last is stored: its Next is the front view, so both ends are reached
 * without a search. Drawing goes through an optional cell buffer, and Lock and Unlock count nested
 * changes so that the outermost Unlock draws once. Insertion and removal hide a view before its
 * links change and show it again afterwards.
 */
#include "platform/views/tgroup.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  Clip = GetExtent();
  // The owner tests this mask before passing an event on, so a full mask keeps nothing from the
  // subviews.
  EventMask = 0xFFFF;
}

TGroup::~TGroup() {
  Hide();
  while (Last != nullptr) delete Last;  // each subview takes itself out of the list
}

// The subview list.

void TGroup::InsertView(TView* p, TView* target) {
  p->Owner = this;
  if (target != nullptr) {
    // For the front view, Prev is Last, so p becomes the new front while Last stays as it is.
    TView* before = target->Prev();
    p->Next = before->Next;
    before->Next = p;
  } else {
    if (Last == nullptr) {
      // A single view points to itself, which keeps the ring closed.
      p->Next = p;
    } else {
      p->Next = Last->Next;
      Last->Next = p;
    }
    Last = p;
  }
}

void TGroup::RemoveView(TView* p) {
  if (Last == nullptr) return;
  // The links run one way, so the predecessor is found by walking the ring from Last. If Last
  // itself goes, its predecessor becomes the backmost view.
  TView* before = Last;
  while (before->Next != p) {
    before = before->Next;
    if (before == Last) return;  // not a subview
  }
  if (p->Next == p) {
    Last = nullptr;
  } else {
    before->Next = p->Next;
    if (p == Last) Last = before;
  }
}

void TGroup::Insert(TView* p) {
  // In an empty group First() is nullptr, and the view becomes the only one in the ring.
  InsertBefore(p, First());
}

void TGroup::InsertBefore(TView* p, TView* target) {
  // A view that already has an owner, or a target from another group, leaves the list unchanged.
  if (p == nullptr || p->Owner != nullptr || (target != nullptr && target->Owner != this)) return;
  // Centering uses the sizes at insertion: a view 30 wide in a group 80 wide starts at column 25.
  if ((p->Options & ofCenterX) != 0) p->Origin.x = (Size.x - p->Size.x) / 2;
  if ((p->Options & ofCenterY) != 0) p->Origin.y = (Size.y - p->Size.y) / 2;
  // Hide clears the visible bit, so it is remembered here to decide whether the linked view is
  // shown.
  const uint16_t saved_state = p->State;
  p->Hide();
  InsertView(p, target);
  if ((saved_state & sfVisible) != 0) p->Show();
  if ((State & sfActive) != 0) p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p) {
  if (p == nullptr || p->Owner != this) return;
  const uint16_t saved_state = p->State;
  p->Hide();
  RemoveView(p);
  p->Owner = nullptr;
  p->Next = nullptr;
  if (p == Current) Current = nullptr;
  if (p == TheTopView) TheTopView = nullptr;
  // With no owner left this puts back the visible bit, and a later insertion will show the view
  // again.
  if ((saved_state & sfVisible) != 0) p->Show();
}

TView* TGroup::First() const {
  return Last == nullptr ? nullptr : Last->Next;
}

TView* TGroup::At(int index) const {
  // An index past the end gives nullptr; a negative one gives the front view.
  TView* p = First();
  while (p != nullptr && index-- > 0) p = p->NextView();
  return p;
}

int TGroup::IndexOf(TView* p) const {
  int index = 0;
  for (TView* v = First(); v != nullptr; v = v->NextView(), ++index) {
    if (v == p) return index;
  }
  return -1;
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (TView* v = First(); v != nullptr; v = v->NextView()) {
    if (test(v)) return v;
  }
  return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) const {
  TView* p = First();
  while (p != nullptr) {
    TView* next = p->NextView();  // taken first: the action may delete p
    action(p);
    p = next;
  }
}

// Focus.

void TGroup::SetCurrent(TView* p, uint8_t mode) {
  if (Current == p) return;
  Lock();
  if ((State & sfFocused) != 0 && Current != nullptr) Current->SetState(sfFocused, false);
  // With enterSelect the old view stays selected, and with leaveSelect the new one is not selected
  // again. ExecView uses the two as a pair around a modal view.
  if (mode != enterSelect && Current != nullptr) Current->SetState(sfSelected, false);
  if (mode != leaveSelect && p != nullptr) p->SetState(sfSelected, true);
  if ((State & sfFocused) != 0 && p != nullptr) p->SetState(sfFocused, true);
  Current = p;
  Unlock();
}

void TGroup::ResetCurrent() {
  SetCurrent(FirstThat([](TView* v) {
               // Comparing both bits at once asks for visible set and disabled clear.
               return (v->State & (sfVisible | sfDisabled)) == sfVisible &&
                      (v->Options & ofSelectable) != 0;
             }),
             normalSelect);
}

TView* TGroup::FindNext(bool forwards) const {
  if (Current == nullptr) return nullptr;
  TView* p = Current;
  // The walk goes around the ring at most once. Arriving back at Current means there is no other
  // candidate, even if Current itself qualifies.
  do {
    p = forwards ? p->Next : p->Prev();
    if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable) != 0) {
      return p == Current ? nullptr : p;
    }
  } while (p != Current);
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards); p != nullptr) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  // Having nowhere to go counts as success; false means that the view found refused the focus.
  return p == nullptr || p->Focus();
}

// Drawing.

void TGroup::GetBuffer() {
  if ((State & sfExposed) != 0 && (Options & ofBuffered) != 0 && Buffer.empty() && Size.x > 0 &&
      Size.y > 0) {
    Buffer.assign(static_cast<std::size_t>(Size.x * Size.y), 0);
  }
}

void TGroup::FreeBuffer() {
  Buffer.clear();
}

void TGroup::Draw() {
  if (Buffer.empty()) {
    GetBuffer();
    if (!Buffer.empty()) {
      // LockFlag is raised directly because Unlock would call DrawView and so start another draw.
      // The finished buffer is written out once below.
      ++LockFlag;
      Redraw();
      --LockFlag;
    }
  }
  if (!Buffer.empty()) {
    WriteBuf(0, 0, Size.x, Size.y, Buffer.data());
  } else {
    // Without a buffer the subviews draw directly, limited to the part that needs it; afterwards
    // Clip covers the whole group again.
    Clip = GetClipRect();
    Redraw();
    Clip = GetExtent();
  }
}

void TGroup::DrawSubViews(TView* p, TView* bottom) {
  while (p != nullptr && p != bottom) {
    p->DrawView();
    p = p->NextView();
  }
}

void TGroup::Redraw() {
  DrawSubViews(First(), nullptr);
}

void TGroup::ResetCursor() {
  if (Current != nullptr) {
    Current->ResetCursor();
  } else {
    TView::ResetCursor();
  }
}

void TGroup::Lock() {
  // A group with no buffer and no lock is not counted, and the matching Unlock returns at zero.
  if (!Buffer.empty() || LockFlag != 0) ++LockFlag;
}

void TGroup::Unlock() {
  if (LockFlag == 0) return;
  if (--LockFlag == 0) DrawView();
}

// The view's operations over the subviews.

void TGroup::ChangeBounds(const TRect& bounds) {
  const TPoint delta = (bounds.B - bounds.A) - Size;
  // A pure move keeps the buffer, since its cell count still fits.
  if (delta == TPoint{0, 0}) {
    SetBounds(bounds);
    DrawView();
    return;
  }
  // The buffer has the old dimensions, so it is dropped before the bounds change and allocated
  // again after. Growing from 80 by 25 to 80 by 50 gives a delta of 0, 25, from which each subview
  // calculates its own new bounds.
  FreeBuffer();
  SetBounds(bounds);
  Clip = GetExtent();
  GetBuffer();
  Lock();
  ForEach([delta](TView* p) {
    TRect r;
    p->CalcBounds(r, delta);
    p->ChangeBounds(r);
  });
  Unlock();
}

void TGroup::SetState(uint16_t state, bool enable) {
  TView::SetState(state, enable);
  if ((state & (sfActive | sfDragging)) != 0) {
    Lock();
    // Other bits in the same call are masked out; they must not spread to all the subviews.
    ForEach([state, enable](TView* p) { p->SetState(state & (sfActive | sfDragging), enable); });
    Unlock();
  }
  // Focus goes to the current view alone, and exposure below only to visible ones.
  if ((state & sfFocused) != 0 && Current != nullptr) Current->SetState(sfFocused, enable);
  if ((state & sfExposed) != 0) {
    ForEach([enable](TView* p) {
      if ((p->State & sfVisible) != 0) p->SetState(sfExposed, enable);
    });
    // A later Draw allocates the buffer again once the group is exposed.
    if (!enable) FreeBuffer();
  }
}

bool TGroup::Valid(uint16_t command) {
  // Giving up the focus concerns only the current view, and only if it asks for validation. For
  // other commands the first subview that refuses ends the search, and an empty group agrees.
  if (command == cmReleasedFocus) {
    if (Current != nullptr && (Current->Options & ofValidate) != 0) {
      return Current->Valid(command);
    }
    return true;
  }
  return FirstThat([command](TView* p) { return !p->Valid(command); }) == nullptr;
}

void TGroup::Awaken() {
  ForEach([](TView* p) { p->Awaken(); });
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t context = hcNoContext;
  if (Current != nullptr) context = Current->GetHelpCtx();
  return context == hcNoContext ? TView::GetHelpCtx() : context;
}

// Data records: the subviews' records one after another, from the back of the list (the first
// inserted) to the front.

uint16_t TGroup::DataSize() {
  uint16_t size = 0;
  ForEach([&size](TView* p) { size = static_cast<uint16_t>(size + p->DataSize()); });
  return size;
}

// Records lie without gaps: sizes 2 and 4 give offsets 0 and 2. SetData walks in the same order,
// so changing the insertion order or a DataSize changes the layout of the record.
void TGroup::GetData(void* rec) {
  auto* bytes = static_cast<uint8_t*>(rec);
  for (TView* p = Last; p != nullptr; p = p->PrevView()) {
    p->GetData(bytes);
    bytes += p->DataSize();
  }
}

void TGroup::SetData(void* rec) {
  auto* bytes = static_cast<uint8_t*>(rec);
  for (TView* p = Last; p != nullptr; p = p->PrevView()) {
    p->SetData(bytes);
    bytes += p->DataSize();
  }
}
