#pragma once

#include "platform/controls/tstatictext.h"

// Label colours, into the owner's palette: text, text while its control is focused, hot
// letter, hot letter while its control is focused.
extern const uint8_t CLabel[];

// The title of a control (Link): lit while the control has the focus; a click on it, Alt with
// its hot letter, or the hot letter alone in the post-process phase focus the control.
class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TView* Link;  // not owned: the control the label focuses, or nil
  bool Light = false;

 private:
  void FocusLink(TEvent& event);
};
