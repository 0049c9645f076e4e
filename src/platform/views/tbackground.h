#pragma once

#include "platform/views/tview.h"

// The desktop's background: the whole area filled with one pattern character.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);

  void Draw() override;
  TPalette GetPalette() const override;

  char Pattern;
};
