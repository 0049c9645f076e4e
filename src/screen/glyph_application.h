#pragma once

#include "platform/views/tprogram.h"

// The application: a program that starts and stops the framework's services itself, in its
// own order, so that the DOS screen, cursor and video mode the user had are recorded before
// anything else and put back exactly at the end; the video mode found at start-up stays in
// force; the glyph set is loaded with the screen and the stock shapes put back at the end;
// blinking is off for the whole run (bright backgrounds); the keyboard tap hook is on for its
// whole life. It has no menu bar and no status line: the desktop covers the screen and shows
// the saved DOS screen.
class TGlyphApplication : public TProgram {
 public:
  TGlyphApplication();
  ~TGlyphApplication() override;

  TPalette GetPalette() const override;
  void InitDesktop() override;
  void InitMenuBar() override;
  void InitScreen() override;
  void InitStatusLine() override;

  // The last step of construction; does nothing here. Being called from the constructor, it
  // runs this class's version only: a derived class does its own last steps in its own
  // constructor.
  virtual void AfterInit();
};
