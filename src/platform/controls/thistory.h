#pragma once

#include <cstdint>
#include <string>

#include "platform/views/tview.h"

class TInputLine;
class THistoryWindow;

// History icon colours, into the owner's palette: the arrow, the sides.
extern const uint8_t CHistory[];

// The icon beside an input line (Link) that opens the list of what was entered there before
// (history list HistoryId): a click on it, or Down while the input line has the focus, drops
// the list window down over the input line; the entry chosen replaces the line's text. The
// line's text is recorded in the list when the line loses the focus and when a button of the
// dialog is pressed (cmRecordHistory).
class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  virtual void RecordHistory(const std::string& text);

  TInputLine* Link;  // not owned: the input line the history fills
  uint8_t HistoryId;

 private:
  void OpenList(TEvent& event);
};
