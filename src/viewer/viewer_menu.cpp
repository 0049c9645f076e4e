/*
 * Builds the viewer's menu tree and gives the bar and its drop-down boxes one shared palette.
 */
#include "viewer/viewer_menu.h"

#include "platform/menus/tmenu.h"
#include "viewer/viewer_commands.h"

const uint8_t CViewerMenu[] = {6, 33, 34, 35, 36, 37, 38};

TPalette TViewerMenuBar::GetPalette() const {
  return TPalette(CViewerMenu);
}

// Creating the boxes here is what gives them that palette; TViewerMenuBox inherits its own
// NewSubView unchanged.
TMenuView* TViewerMenuBar::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
  return new TViewerMenuBox(bounds, menu, parentMenu);
}

TPalette TViewerMenuBox::GetPalette() const {
  return TPalette(CViewerMenu);
}

// Lists are built from the back, each entry taking its successor as last argument. About is
// therefore made first but stands last on the bar, as a direct command without a box.
TMenu* NewViewerMenu() {
  constexpr uint16_t kNoHelp = 0;
  TMenuItem* about = NewItem("~A~bout", "F1", kbF1, cmAbout, kNoHelp);
  TMenu* search = NewMenu(NewItem(
      "~F~ind...", "", kbNoKey, cmFindText, kNoHelp,
      NewItem("Search ~a~gain", "", kbNoKey, cmFindNext, kNoHelp,
              NewLine(NewItem("~G~oto Line number...", "", kbNoKey, cmGotoLine, kNoHelp)))));
  // Exit sends cmClose: closing the window ends its modal loop, and with it the program.
  TMenu* file = NewMenu(NewItem("~O~pen", "F3", kbF3, cmOpenFile, kNoHelp,
                                NewLine(NewItem("E~x~it", "Alt-X", kbAltX, cmClose, kNoHelp))));
  return NewMenu(
      NewSubMenu("~F~ile", kNoHelp, file, NewSubMenu("~S~earch", kNoHelp, search, about)));
}
