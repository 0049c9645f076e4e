#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/views/tview.h"

// Button flags (TButton::Flags).
inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;    // the dialog's default button (Enter)
inline constexpr uint8_t bfLeftJust = 0x02;   // title at the left instead of centred
inline constexpr uint8_t bfBroadcast = 0x04;  // Press broadcasts the command to the owner
inline constexpr uint8_t bfGrabFocus = 0x08;  // a click focuses the button

// Button colours, into the owner's palette: normal, default and selected text, disabled text,
// normal, default and selected hot letter, shadow.
extern const uint8_t CButton[];

// A push button with a shadow. It is pressed by a click (tracked until the release), by Alt and
// its hot letter, by the hot letter alone in the post-process phase, by Space while focused,
// and through the default-button protocol (cmDefault, cmGrabDefault, cmReleaseDefault).
// Pressing sends its command to the owner.
class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  void Draw() override;
  virtual void DrawState(bool down);
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void MakeDefault(bool enable);
  virtual void Press();
  void SetState(uint16_t state, bool enable) override;

  std::string Title;
  uint16_t Command;
  uint8_t Flags;
  bool AmDefault;

 protected:
  // True when the key event presses this button (Alt+hot letter, hot letter in the
  // post-process phase, Space while focused).
  bool PressedByKey(const TEvent& event) const;

 private:
  uint16_t TitleColor() const;
  void DrawTitle(TDrawBuffer& b, int width, int indent, uint16_t color) const;
  void TrackMouse(TEvent& event);
};
