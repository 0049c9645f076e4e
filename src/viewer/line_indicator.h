#pragma once

#include <cstdint>

#include "platform/base/tpoint.h"
#include "platform/views/tview.h"

// The indicator's colours, into the viewer window's palette: the frame's active colour, and
// the colour of the frame's icons, used while the window is dragged.
extern const uint8_t CLineIndicator[];  // a length byte, then the entries

// The window's bottom edge from its left corner on, showing " line:column " of the top-left
// character on screen, its colon always on the eighth cell. The rest of it is the bottom line of
// the frame as the window's state draws it: active, passive or being dragged.
class TLineIndicator : public TView {
 public:
  explicit TLineIndicator(const TRect& bounds);

  void Draw() override;
  TPalette GetPalette() const override;
  void SetState(uint16_t state, bool enable) override;

  void SetLocation(TPoint location);

  TPoint Location;  // the scroll offsets from 0: X the first visible column, Y the top line
};
