#pragma once

#include <cstdint>

#include "platform/views/tframe.h"

class TWindow;

// The frame of the program's windows, in two styles chosen by the window's wfPlainFrame: a
// solid title bar with glyph icons at its ends, or line characters with bracketed icons. A
// single click on the close icon pops up the system menu of a window with wfSystemMenu (else
// closes it) once the button is let go; a double click on the title line closes (on the close
// icon) or zooms (elsewhere); the zoom icon zooms; a click on any other cell of the frame moves
// the window, and the resize corner of an active window resizes it.
class TGlyphFrame : public TFrame {
 public:
  explicit TGlyphFrame(const TRect& bounds);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // Pops up the system menu of the frame's window (a TGlyphDialog) under the left end of its
  // title line and sends the window the command chosen; nothing when Esc or a click outside
  // leaves the menu.
  void ShowSystemMenu();

 private:
  struct Look;
  Look ChooseLook() const;
  void DrawTopLine(TWindow& window, const Look& look);
  void DrawBottomLine(TWindow& window, const Look& look);
  void HandleTitleClick(TEvent& event, const TWindow& window, TPoint mouse);
};

// The factory a window passes to its constructor to be framed by a TGlyphFrame.
TFrame* NewGlyphFrame(const TRect& extent);
