#pragma once

#include <string>
#include <string_view>

#include "platform/controls/tstatictext.h"

// Static text that wraps its words at the view's width, centres the rows of a paragraph that
// opens with the character 3, highlights what stands between two "~", and drags its window
// when pressed. A CR, or CR LF, ends a paragraph; a lone LF is an ordinary character. The
// width limit counts the "~" marks, so a row with highlights may look shorter than the view.
// A literal text, such as a host file name, follows on rows of its own, wrapped at its blanks
// and shown as it is: "~", CR, LF and the character 3 are characters like any other.
class TWrapText : public TStaticText {
 public:
  TWrapText(const TRect& bounds, std::string_view text, std::string_view literal = {});

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  std::string Literal;
};
