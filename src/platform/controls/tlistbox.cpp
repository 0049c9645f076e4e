/*
 * Feeds the list viewer with strings from a collection it owns. NewList is where the ownership
 * changes hands and the viewer's state starts afresh; SetData goes through it.
 */
#include "platform/controls/tlistbox.h"

#include <cstring>

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar)
    : TListViewer(bounds, numCols, nullptr, scrollBar) {
  SetRange(0);
}

namespace {

// A list box owns its list and the items in it.
void FreeList(TCollection* list) {
  if (list == nullptr) return;
  list->FreeAll();
  delete list;
}

}  // namespace

TListBox::~TListBox() {
  FreeList(List);
}

uint16_t TListBox::DataSize() {
  return sizeof(TListBoxRec);
}

void TListBox::GetData(void* rec) {
  TListBoxRec r{List, static_cast<uint16_t>(Focused)};
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  // The list goes first: NewList puts the focus on 0 and sets the range that clips the selection,
  // so selection 9 in a list of 4 becomes 3.
  NewList(r.Items);
  FocusItemNum(r.Selection);
  DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
  if (List == nullptr || item < 0 || item >= List->Count) return std::string();
  std::string_view text = StrView(static_cast<PString>(List->At(item)));
  return std::string(text.substr(0, static_cast<std::size_t>(std::max(maxLen, 0))));
}

void TListBox::NewList(TCollection* list) {
  // Being handed the list it already holds, as with a record from GetData, must not free it.
  if (list != List) FreeList(List);
  List = list;
  Focused = 0;
  TopItem = 0;
  SetRange(List != nullptr ? List->Count : 0);
  if (Range > 0) FocusItem(0);
  DrawView();
}
