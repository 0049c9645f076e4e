#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/tlistviewer.h"

// History viewer colours, into the history window's palette.
extern const uint8_t CHistoryViewer[];

// The entries of one history list, most recent first. Enter or a double click ends the
// history window with cmOK, Esc with cmCancel.
class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 uint8_t historyId);

  TPalette GetPalette() const override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  int HistoryWidth() const;  // the longest entry's length

  uint8_t HistoryId;
};
