#pragma once

#include <cstdint>

#include "platform/base/tcollection.h"
#include "platform/controls/tlistviewer.h"

// The data record of a list box: its list and the focused item.
#pragma pack(push, 1)
struct TListBoxRec {
  TCollection* Items;  // not owned: SetData hands it to the list box, GetData lends the box's
  uint16_t Selection;
};
#pragma pack(pop)

// A list viewer over a collection of heap strings (PString). It owns its list and the items in
// it: NewList and the destructor free the list it had.
class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
  ~TListBox() override;

  uint16_t DataSize() override;
  void GetData(void* rec) override;
  std::string GetText(int item, int maxLen) override;
  virtual void NewList(TCollection* list);
  void SetData(void* rec) override;

  TCollection* List = nullptr;  // owned, with its items
};
