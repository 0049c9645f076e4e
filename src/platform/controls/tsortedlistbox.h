#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/tlistbox.h"

class TSortedCollection;

// A list box over a sorted collection in which typing selects: the characters typed so far
// form a prefix, and the focus goes to the first item at or after it in the list's order.
// Backspace takes back a character; any other key starts a new prefix.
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
  std::vector<uint8_t> key_;
  std::string typed_;
};
