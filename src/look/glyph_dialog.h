#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "look/window_flags.h"
#include "platform/dialogs/tdialog.h"

struct TMenuItem;

// The colour sets of the program's windows, chosen by TWindow::Palette (0 to 3): each a length
// byte and 32 entries into the application palette. 0 is every window's default, 2 the move
// hint's, 3 that of warnings and errors.
inline constexpr int DialogPaletteEntries = 32;
using DialogPalette = std::array<uint8_t, DialogPaletteEntries + 1>;
extern const std::array<DialogPalette, 4> DialogPalettes;

// The longest title of the program's windows.
inline constexpr std::size_t GlyphTitleLength = 80;

// The window every window and dialog of the program is made from: a dialog with the glyph
// frame (or a plain line frame when the glyph set is not loaded at construction), a system
// menu, the keyboard move with its hint window, its own palettes, and a blank block that widens
// from the centre over the window's area the first time it is drawn.
class TGlyphDialog : public TDialog {
 public:
  // `title` is cut to its first 80 characters.
  TGlyphDialog(const TRect& bounds, std::string_view title);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // A new list of the system menu's items, "~C~lose" and "~M~ove", followed by `next`; the
  // caller owns it. A window with more items passes them on as `next`.
  virtual TMenuItem* SystemMenuItems(TMenuItem* next);

  bool Exploded = false;  // the window has been drawn once, with the explode

 private:
  void Explode();
  void MoveWithHint(TEvent& event);
  void PopUpSystemMenuOnKey(TEvent& event);
};
