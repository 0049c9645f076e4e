#pragma once

#include <cstdint>
#include <string_view>

#include "look/glyph_dialog.h"

class TViewerInterior;

// The window's 38 colours, into the application palette: the blue dialog's 32, then the six
// menu colours. A length byte, then the entries.
extern const uint8_t CViewerWindow[];

// The file viewer: a window with its own menu bar inside the frame, two scroll bars, the line
// indicator on the bottom edge and the interior that shows the file. Run modally, it is the
// program's main loop. Alt alone opens the menu, Alt-X closes, F5 zooms, Ctrl+F5 moves.
class TViewerWindow : public TGlyphDialog {
 public:
  // Builds the window over the desktop and loads `fileName`, the first command-line argument,
  // unless it is empty.
  explicit TViewerWindow(std::string_view fileName);
  ~TViewerWindow() override;

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  TMenuItem* SystemMenuItems(TMenuItem* next) override;

  // "Viewer - " and the file's name become the title, and the whole window is redrawn.
  void SetTitle(std::string_view aFileName);
  // The file dialog, then the chosen file loaded. A file that cannot be opened is reported and
  // the one shown before stays. Cancelling closes the window when `closeOnCancel` is true.
  void OpenFile(bool closeOnCancel);

  TViewerInterior* Interior;  // a subview; destroyed with the window
};
