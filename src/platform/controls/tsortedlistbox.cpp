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
  SearchPos = static_cast<int>(typed_.size()) - 1;
  int index = 0;
  sorted->Search(GetKey(typed_), index);
  if (index < Range) FocusItem(index);
  SetCursor(SearchPos + 2, Focused - TopItem);
  ClearEvent(event);
}
