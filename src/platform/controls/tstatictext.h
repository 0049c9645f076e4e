#pragma once

#include <string>
#include <string_view>

#include "platform/views/tview.h"

// Static text colours, into the owner's palette: the text.
extern const uint8_t CStaticText[];

// Text that wraps at blanks to the view's width. A CR (13) starts a new line; a character 3 at
// the start of a line centres the lines up to the next CR.
class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  void Draw() override;
  TPalette GetPalette() const override;
  virtual std::string GetText() const;

  std::string Text;  // at most 255 characters
};
