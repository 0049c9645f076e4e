#pragma once

#include "platform/views/tgroup.h"

class TBackground;

// The area that holds the windows, behind them its background. Like a window's frame, the
// background is made by a virtual operation; a derived desktop that overrides InitBackground
// calls ReplaceBackground() from its own constructor.
class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);

  virtual void InitBackground();  // sets Background
  void ReplaceBackground();
  void HandleEvent(TEvent& event) override;

  TBackground* Background = nullptr;  // not owned: a subview, the desktop frees it as one

  static char DefaultBkgrnd;  // the pattern of the standard background (0xB0, a light shade)

 private:
  void InsertBackground();
};
