#pragma once

#include <cstdint>
#include <string>

#include "platform/views/twindow.h"

class THistoryViewer;

// History window colours, into the dialog's palette.
extern const uint8_t CHistoryWindow[];

// The drop-down window of a history list: a frame that can only be closed, the list, and its
// two scroll bars. A derived window with its own frame overrides InitFrame and calls
// ReplaceFrame from its constructor.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);

  TPalette GetPalette() const override;
  virtual std::string GetSelection();
  THistoryViewer* Viewer = nullptr;  // not owned: a subview, the window frees it as one

 private:
  THistoryViewer* InitViewer(const TRect& bounds, uint8_t historyId);
};
