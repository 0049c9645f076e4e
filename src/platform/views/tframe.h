#pragma once

#include <cstdint>

#include "platform/views/tview.h"

class TWindow;

// The border of a window: lines, title, close and zoom icons, window number and resize corner,
// in an active, a passive and a dragging style; its mouse handling closes, zooms, moves and
// resizes the window it belongs to.
class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;

 protected:
  TWindow* Window() const;  // the owner as a window (nullptr when it is not one)
};
