#pragma once

#include "platform/base/tpoint.h"
#include "platform/views/tview.h"

class TScrollBar;

// Scroller colours, into the owner's palette: normal text, selected text.
extern const uint8_t CScroller[];

// A view onto a larger area (Limit cells) of which it shows the part from Delta on. Linked
// scroll bars hold Delta: their values are the offsets, their ranges follow Limit and the
// view's size, and they are shown while the scroller is active and selected.
class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual void ScrollDraw();  // takes Delta from the bars and redraws when it changed
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);
  void SetState(uint16_t state, bool enable) override;

  TScrollBar* HScrollBar;  // not owned: views of the same owner, or nil
  TScrollBar* VScrollBar;  // not owned
  TPoint Delta;
  TPoint Limit;

 protected:
  void CheckDraw();

  int DrawLock = 0;
  bool DrawFlag = false;

 private:
  void ShowScrollBar(TScrollBar* bar);
};
