/*
 * Draws a control's caption and hands the focus on to that control. A click or a hot key ends in
 * FocusLink, and the link's own focus broadcasts come back to HandleEvent, which sets Light for
 * Draw to pick the colours by.
 */
#include "platform/controls/tlabel.h"

#include "platform/services/hot_keys.h"
#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"

const uint8_t CLabel[] = {4, 7, 8, 9, 9};

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
  // Both phases around the focused view are needed: Alt with the hot letter may act in either, the
  // plain letter only after the focused view has left the key unused.
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

TPalette TLabel::GetPalette() const {
  return TPalette(CLabel);
}

void TLabel::Draw() {
  uint16_t color = GetColor(Light ? 0x0402 : 0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(color), Size.x);
  b.MoveCStr(1, Text, color);
  if (ShowMarkers && Light) b.PutChar(0, '\xAF');  // the monochrome focus marker
  WriteLine(0, 0, Size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (Link != nullptr && (Link->Options & ofSelectable) != 0 && (Link->State & sfDisabled) == 0) {
    Link->Focus();
  }
  // The event is used up even when the link is nil, disabled or not selectable.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown) {
    char c = ::HotKey(Text);
    if (c == 0) return;
    if (event.KeyDown.KeyCode == GetAltCode(c) ||
        (Owner->Phase == phPostProcess &&
         UpCase(static_cast<char>(event.KeyDown.CharCode())) == c)) {
      FocusLink(event);
    }
  } else if (event.What == evBroadcast && Link != nullptr && event.Message.InfoPtr == Link &&
             (event.Message.Command == cmReceivedFocus ||
              event.Message.Command == cmReleasedFocus)) {
    // Told by the link itself, so the label never reads a link that has gone.
    Light = event.Message.Command == cmReceivedFocus;
    DrawView();
  }
}
