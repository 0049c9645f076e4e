#pragma once

#include <cstdint>
#include <string>

#include "platform/views/tview.h"

class TScrollBar;

// List viewer colours, into the owner's palette: active, inactive, focused and selected items,
// the column divider.
extern const uint8_t CListViewer[];

// Shows Range items in NumCols columns, from TopItem on; Focused is the item the cursor is on.
// The vertical scroll bar's value follows Focused, the horizontal one shifts the texts. Keys
// move the focus (arrows, PgUp, PgDn, Home, End, Ctrl+PgUp, Ctrl+PgDn), Space selects; the
// mouse focuses the item under it (scrolling while held outside) and a double click selects.
class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  virtual void FocusItem(int item);
  void FocusItemNum(int item);  // FocusItem for an item clipped to the range
  TPalette GetPalette() const override;
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item);
  void HandleEvent(TEvent& event) override;
  virtual void SelectItem(int item);  // broadcasts cmListItemSelected
  void SetRange(int range);
  void SetState(uint16_t state, bool enable) override;

  TScrollBar* HScrollBar;  // not owned: views of the same owner, or nil
  TScrollBar* VScrollBar;  // not owned
  int NumCols;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

 protected:
  // The cells of one column, its divider included.
  int ColumnWidth() const { return Size.x / NumCols + 1; }

 private:
  int ItemAt(TPoint local) const;
  void SetSteps();
  void ShowScrollBars();
  void TrackMouse(TEvent& event);
  bool HandleKey(const TEvent& event);
};
