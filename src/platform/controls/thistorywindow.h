#pragma once

#include <cstdint>
#include <string>

#include "platform/views/twindow.h"

class THistoryViewer;

// History window colours, into the dialog's palette.
extern const uint8_t CHistoryWindow[];

// The drop-down window of a history list: a frame that can only be closed, the list, and its
// two scroll bars.
class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);

  TPalette GetPalette() const override;
  virtual std::string GetSelection();
  THistoryViewer* Viewer = nullptr;  // not owned: a subview, the window frees it as one

 protected:
  // A history window whose frame `initFrame` makes (see TWindow).
  THistoryWindow(const TRect& bounds, uint8_t historyId, FrameFactory initFrame);

 private:
  THistoryViewer* InitViewer(const TRect& bounds, uint8_t historyId);
};
