#pragma once

#include <cstdint>

#include "platform/controls/tbutton.h"

// Button colours, into the owner's palette: the framework's, except that the hot letter of the
// selected button takes entry 31.
extern const uint8_t CGlyphButton[];

// A push button that shows itself pressed for two timer ticks when a key presses it, shows
// arrow marks at the ends of its face while it is the selected control of an active dialog,
// and passes the focus on with the arrow keys while selected (Left and Up as Shift-Tab, Right
// and Down as Tab).
class TGlyphButton : public TButton {
 public:
  using TButton::TButton;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

 private:
  void ShowPressed();
  // Puts an arrow key back into the queue as the Tab key it stands for; false for other keys.
  bool RepostAsFocusKey(TEvent& event);
};
