#include "platform/controls/tsortedlistbox.h"

#include <algorithm>

#include "platform/base/tcollection.h"

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListBox(bounds, numCols, scrollBar) {
  ShowCursor();
  SetCursor(1, 0);
}

void TSortedListBox::NewList(TCollection* list) {
  TListBox::NewList(list);
  SearchPos = -1;
  typed_.clear();
}

void* TSortedListBox::GetKey(std::string_view typed) {
  key_.assign(1, static_cast<uint8_t>(std::min<std::size_t>(typed.size(), 255)));
  key_.insert(key_.end(), typed.begin(), typed.begin() + key_[0]);
  return key_.data();
}

void TSortedListBox::HandleEvent(TEvent& event) {
  int oldFocus = Focused;
  uint8_t ch = event.What == evKeyDown ? event.KeyDown.CharCode() : 0;
  bool typing = event.What == evKeyDown && (ch == 8 || (ch >= ' ' && ch != 0x7F));
  TListBox::HandleEvent(event);
  if (oldFocus != Focused || (event.What == evKeyDown && !typing)) {
    SearchPos = -1;
    typed_.clear();
  }
  if (!typing || event.What != evKeyDown || List == nullptr) return;
  auto* sorted = dynamic_cast<TSortedCollection*>(List);
  if (sorted == nullptr) return;
  if (ch == 8) {
    if (typed_.empty()) return;
    typed_.pop_back();
  } else {
    typed_.push_back(static_cast<char>(ch));
  }
  int index = 0;
  sorted->Search(GetKey(typed_), index);
  if (index < Range && ItemStartsWith(index, typed_)) {
    FocusItem(index);
  } else if (ch != 8) {
    // The search lands on the next item in order, which need not start with what was typed: a
    // character that no item continues with is not taken, and the focus stays.
    typed_.pop_back();
  }
  SearchPos = static_cast<int>(typed_.size()) - 1;
  ShowSearchCursor();
  ClearEvent(event);
}

bool TSortedListBox::ItemStartsWith(int item, std::string_view prefix) {
  // One character more than the prefix, so that a text cut to its length with a mark in its
  // last cell still shows the prefix whole.
  return GetText(item, static_cast<int>(prefix.size()) + 1).starts_with(prefix);
}

void TSortedListBox::ShowSearchCursor() {
  if (Size.y <= 0) return;
  int shown = Focused - TopItem;
  int column = shown / Size.y;
  SetCursor(column * ColumnWidth() + SearchPos + 2, shown % Size.y);
}
