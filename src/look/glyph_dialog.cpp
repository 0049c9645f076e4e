#include "look/glyph_dialog.h"

#include "look/glyph_frame.h"
#include "look/hint_window.h"
#include "look/wait_ticks.h"
#include "platform/menus/tmenu.h"
#include "platform/views/program_globals.h"
#include "platform/views/tprogram.h"
#include "screen/glyphs_loaded.h"

namespace {

// A set whose 32 entries map to the application entries from `first` on, in order.
constexpr DialogPalette Consecutive(uint8_t first) {
  DialogPalette palette{};
  palette[0] = DialogPaletteEntries;
  for (int entry = 1; entry <= DialogPaletteEntries; ++entry) {
    palette[entry] = static_cast<uint8_t>(first + entry - 1);
  }
  return palette;
}

// The default set: application entries 64 to 95, but entry 30 repeats entry 29's 92, so that
// application entry 93 is never used.
constexpr DialogPalette DefaultPalette() {
  DialogPalette palette = Consecutive(64);
  palette[30] = 92;
  return palette;
}

// Help contexts of the system menu's items.
constexpr uint16_t hcSystemMenuClose = 0xFF24;
constexpr uint16_t hcSystemMenuMove = 0xFF23;

}  // namespace

const std::array<DialogPalette, 4> DialogPalettes = {DefaultPalette(), Consecutive(96),
                                                     Consecutive(32), Consecutive(128)};

TGlyphDialog::TGlyphDialog(const TRect& bounds, std::string_view title)
    : TDialog(bounds, title.substr(0, GlyphTitleLength), NewGlyphFrame) {
  Palette = 0;
  Flags |= wfSystemMenu | wfMoveHint | wfDialogColors;
  if (!GlyphsLoaded) Flags |= wfPlainFrame;
}

TPalette TGlyphDialog::GetPalette() const {
  if (Palette < 0 || Palette >= static_cast<int>(DialogPalettes.size())) return {};
  return TPalette(DialogPalettes[static_cast<std::size_t>(Palette)].data());
}

void TGlyphDialog::Draw() {
  if (!Exploded) Explode();
  TDialog::Draw();
  Exploded = true;
}

// A blank block of the window's height widens from the centre, a column at a time, to the
// window's width less two. The pauses fall on the widths W for which the window's height times
// W divides the number of screen cells (16-bit arithmetic, as the look was designed with).
void TGlyphDialog::Explode() {
  const int last = Size.x - 2;
  if (last < 2 || Size.y <= 0) return;
  const auto screen_cells = static_cast<int16_t>(ScreenWidth * ScreenHeight);
  const auto color = static_cast<uint8_t>(GetColor(2));
  TDrawBuffer row;
  for (int width = 2; width <= last; ++width) {
    if (screen_cells % static_cast<int16_t>(Size.y * width) == 0) WaitTicks(1);
    row.MoveChar(0, ' ', color, width);
    WriteLine(Size.x / 2 - width / 2, 0, width, Size.y, row);
  }
}

void TGlyphDialog::HandleEvent(TEvent& event) {
  if (event.What == evCommand && event.Message.Command == cmResize) {
    MoveWithHint(event);
    return;
  }
  TDialog::HandleEvent(event);
  if (event.What == evKeyDown) PopUpSystemMenuOnKey(event);
  if (event.What == evCommand && event.Message.Command == cmKeyboardMove) {
    // The hint window asks for the move: the framework's keyboard drag carries it out.
    event.Message.Command = cmResize;
    TDialog::HandleEvent(event);
  }
}

// With the hint window the move runs inside the hint's modal run (it sends cmKeyboardMove
// back); without it the framework's keyboard drag runs at once.
void TGlyphDialog::MoveWithHint(TEvent& event) {
  if ((Flags & wfMoveHint) != 0) {
    THintWindow hint(this);
    Application->ExecView(&hint);
  } else {
    TDialog::HandleEvent(event);
  }
  ClearEvent(event);
}

// Alt-F10 opens the system menu of a window that is not modal, Alt-Space that of a modal one.
void TGlyphDialog::PopUpSystemMenuOnKey(TEvent& event) {
  if ((Flags & wfSystemMenu) == 0) return;
  const bool modal = (State & sfModal) != 0;
  const uint16_t key = event.KeyDown.KeyCode;
  if ((!modal && key == kbAltF10) || (modal && key == kbAltSpace)) {
    Message(Frame, evBroadcast, cmSystemMenu, nullptr);
    ClearEvent(event);
  }
}

TMenuItem* TGlyphDialog::SystemMenuItems(TMenuItem* next) {
  return NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose, hcSystemMenuClose,
                 NewItem("~M~ove", "Ctrl+F5", kbCtrlF5, cmResize, hcSystemMenuMove, next));
}
