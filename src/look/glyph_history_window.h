#pragma once

#include <cstdint>

#include "platform/controls/thistorywindow.h"

// The drop-down list of a history icon in the program's frame, always in the plain style: it
// can be closed by its icon but not moved, resized or zoomed, and has no system menu.
class TGlyphHistoryWindow : public THistoryWindow {
 public:
  TGlyphHistoryWindow(const TRect& bounds, uint8_t historyId);
};
