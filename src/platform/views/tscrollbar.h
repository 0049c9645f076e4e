#pragma once

#include <cstdint>
#include <optional>

#include "platform/views/tview.h"

// The parts of a scroll bar that a click can hit.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

// Scroll bar colours, into the owner's palette: page area, arrows, thumb.
extern const uint8_t CScrollBar[];

// A vertical (one column wide) or horizontal bar with a value between Min and Max. Arrows move
// by ArStep, the page areas by PgStep, the thumb can be dragged; a held button repeats. With
// ofPreProcess it also takes the scrolling keys of its direction while visible. Every change of
// the value is broadcast to the owner as cmScrollBarChanged; every click as cmScrollBarClicked.
class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  virtual void ScrollDraw();  // broadcasts cmScrollBarChanged
  virtual int ScrollStep(int part);
  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetRange(int min, int max);
  void SetStep(int pgStep, int arStep);
  void SetValue(int value);

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;
  char Chars[5];  // arrow towards Min, arrow towards Max, page area, thumb, empty bar

 private:
  // What a drawing of the bar depends on besides its colours and characters.
  struct Look {
    int thumb;
    int length;
    bool empty;
    bool operator==(const Look&) const = default;
  };

  bool Vertical() const { return Size.x == 1; }
  Look LookNow() const { return {ThumbPos(), Length(), Max == Min}; }
  int Length() const;    // the cells along the bar
  int ThumbPos() const;  // the thumb's cell, from 1
  int PartAt(TPoint local) const;
  void DrawPos(int pos);
  void DrawRun(int at, int count, char c, uint8_t color);  // `count` cells from cell `at`
  void TrackThumb(TEvent& event);
  void RepeatPart(TEvent& event, int part);
  bool HandleKey(uint16_t keyCode);

  // The look of the last drawing, thumb where it was drawn (a dragged thumb stands where the
  // mouse put it); none before the first.
  std::optional<Look> drawn_;
};
