/*
 * Shows the instructions for a keyboard move and carries the move out through the target window,
 * with no event loop of its own.
 */
#include "look/hint_window.h"

#include "look/wrap_text.h"

const char HintText[] = "\r\x03Move dialog using arrows.\r\x03Press ~enter~ when done.";

namespace {

constexpr int kHintPalette = 2;  // the grey set of DialogPalettes

}  // namespace

THintWindow::THintWindow(TGlyphDialog* window)
    : TGlyphDialog(TRect(0, 0, 33, 6), ""), Target(window) {
  HelpCtx = hcDragging;
  // Replaces the flags the base constructor set, so the hint has neither a system menu nor a move
  // hint itself.
  Flags = wfPlainFrame;
  Palette = kHintPalette;
  Options |= ofCentered;
  if ((Target->Flags & wfMoveHint) != 0) {
    TRect text = GetExtent();
    text.Grow(-1, -1);
    Insert(new TWrapText(text, HintText));
  }
}

uint16_t THintWindow::Execute() {
  // The target runs its whole keyboard drag inside this call, which keeps the hint up until the
  // move is over.
  Message(Target, evCommand, cmKeyboardMove, nullptr);
  EndModal(cmOK);
  return EndState;
}
