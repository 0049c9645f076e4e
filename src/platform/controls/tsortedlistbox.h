#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/tlistbox.h"

class TSortedCollection;

// A list box over a sorted collection in which typing selects: the characters typed so far
// form a prefix, and the focus goes to the first item in the list's order that starts with it.
// A character that no item's text continues the prefix with is not taken, and the focus stays
// where it is. Backspace takes back a character; any other key starts a new prefix. The cursor
// stands behind the prefix in the focused item.
class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);

  void HandleEvent(TEvent& event) override;
  void NewList(TCollection* list) override;

  int SearchPos = -1;  // the length of the typed prefix less one; -1 when none

 protected:
  // The key in the list's terms that stands for the typed prefix; it lives until the next call.
  virtual void* GetKey(std::string_view typed);

 private:
  bool ItemStartsWith(int item, std::string_view prefix);
  void ShowSearchCursor();

  std::vector<uint8_t> key_;
  std::string typed_;
};
