#pragma once

#include "platform/views/tdesktop.h"

// The application's desktop: the whole screen, with the saved DOS screen as its background.
class TGlyphDesktop : public TDesktop {
 public:
  explicit TGlyphDesktop(const TRect& bounds);

  void InitBackground() override;
};
