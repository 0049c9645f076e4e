#pragma once

#include <cstdint>
#include <string_view>

#include "platform/views/twindow.h"

// Dialog palettes (TWindow::Palette of a dialog).
inline constexpr int dpBlueDialog = 0;
inline constexpr int dpCyanDialog = 1;
inline constexpr int dpGrayDialog = 2;

// Colour palettes of the three dialog kinds, into the application palette (32 entries each).
extern const uint8_t* const CGrayDialog;
extern const uint8_t* const CBlueDialog;
extern const uint8_t* const CCyanDialog;

// A window for controls: movable and closable but not resizable, gray by default. Esc gives
// cmCancel and Enter the default button; cmOK, cmCancel, cmYes and cmNo end it when modal.
class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;

 protected:
  // A dialog whose frame `initFrame` makes (see TWindow).
  TDialog(const TRect& bounds, std::string_view title, FrameFactory initFrame);
};
