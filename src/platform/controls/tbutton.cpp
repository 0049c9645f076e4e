/*
 * Turns mouse, key and broadcast events into one action, Press, which sends Command as a command
 * event or as a broadcast to the owner. HandleEvent sorts the events and TrackMouse follows a
 * click, redrawing the face as the pointer enters and leaves it. Buttons settle which of them is
 * the default by broadcast: one that gains the focus sends cmGrabDefault, and a button with
 * bfDefault drops AmDefault until cmReleaseDefault arrives. DrawState picks its colours from State
 * and AmDefault, so a change to either needs a redraw.
 */
#include "platform/controls/tbutton.h"

#include "platform/base/strings.h"
#include "platform/services/hot_keys.h"
#include "platform/views/program_globals.h"
#include "platform/views/tgroup.h"

// The leading 8 is the length. GetColor takes two entry numbers in one word, the hot letter's in
// the high byte: 0x0501 pairs entry 5 with entry 1, which map to 14 and 10 in the owner's palette.
const uint8_t CButton[] = {8, 10, 11, 12, 13, 14, 14, 14, 15};

namespace {

constexpr char kShadowTop = '\xDC';     // lower half block
constexpr char kShadowSide = '\xDB';    // full block
constexpr char kShadowBottom = '\xDF';  // upper half block

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(LimitString(title)),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
  // Post-processing lets the button see a key the focused view left unused, which PressedByKey
  // relies on to match a hot letter typed alone.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

TPalette TButton::GetPalette() const {
  return TPalette(CButton);
}

void TButton::Draw() {
  DrawState(false);
}

// The order decides: disabled beats all else, and selected beats default. In an inactive window
// even the default button takes the normal colours.
uint16_t TButton::TitleColor() const {
  if ((State & sfDisabled) != 0) return GetColor(0x0404);
  if ((State & sfActive) != 0) {
    if ((State & sfSelected) != 0) return GetColor(0x0703);
    if (AmDefault) return GetColor(0x0602);
  }
  return GetColor(0x0501);
}

void TButton::DrawTitle(TDrawBuffer& b, int width, int indent, uint16_t color) const {
  int length = CStrLen(Title);
  // With Size.x 10 the width passed is 9, so a two-letter title gets (9 - 2 - 1) / 2 = 3 and
  // starts at column 4 when released, 5 when pressed.
  int x = (Flags & bfLeftJust) != 0 ? 1 : (width - length - 1) / 2;
  // A title too long to centre would give 0 or less; column 1 of the face keeps it clear of the
  // left marker.
  if (x < 1) x = 1;
  b.MoveCStr(indent + x, Title, color);
  if (ShowMarkers && (State & sfSelected) != 0) {
    b.PutChar(indent, '[');
    b.PutChar(indent + width - 2, ']');
  }
}

// Column 0 is always in the shadow colour. Released, the face takes columns 1 to Size.x - 2 and
// the shadow the last column and the bottom row from column 2; pressed, the face moves one
// column right and down onto the shadow, and column 1 goes to the shadow colour too.
void TButton::DrawState(bool down) {
  uint16_t color = TitleColor();
  uint8_t shadow = static_cast<uint8_t>(GetColor(8));
  int s = Size.x - 1;  // the last column, the shadow's
  // Heights 2 and 3 give row 0, height 4 gives row 1: the bottom row belongs to the shadow and is
  // not counted as face.
  int titleRow = Size.y / 2 - 1;
  TDrawBuffer b;
  for (int y = 0; y + 1 < Size.y; ++y) {
    b.MoveChar(0, ' ', static_cast<uint8_t>(color), Size.x);
    b.PutAttribute(0, shadow);
    int indent = 1;
    if (down) {
      b.PutAttribute(1, shadow);
      indent = 2;
    } else {
      b.PutAttribute(s, shadow);
      b.PutChar(s, ShowMarkers ? ' ' : (y == 0 ? kShadowTop : kShadowSide));
    }
    if (y == titleRow) DrawTitle(b, s, indent, color);
    WriteLine(0, y, Size.x, 1, b);
  }
  b.MoveChar(0, ' ', shadow, Size.x);
  // From column 2, s - 1 cells reach exactly the last column: with Size.x 10 that is 8 cells,
  // columns 2 to 9.
  if (!down && !ShowMarkers) b.MoveChar(2, kShadowBottom, shadow, s - 1);
  WriteLine(0, Size.y - 1, Size.x, 1, b);
}

void TButton::Press() {
  // Sent ahead of the command, so that history icons store the text of their input lines before
  // the command is acted on.
  Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  if ((Flags & bfBroadcast) != 0) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    TEvent event;
    event.What = evCommand;
    event.Message.Command = Command;
    event.Message.InfoPtr = this;
    PutEvent(event);
  }
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button sends nothing; it answers these broadcasts in HandleEvent instead.
  if ((Flags & bfDefault) != 0) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::SetState(uint16_t state, bool enable) {
  // The base class updates State first, because the redraw chooses its colours from it.
  TView::SetState(state, enable);
  if ((state & (sfSelected | sfActive)) != 0) DrawView();
  if ((state & sfFocused) != 0) MakeDefault(enable);
}

bool TButton::PressedByKey(const TEvent& event) const {
  // A title without a hot letter gives 0, which must match no key; only Space can then press the
  // button.
  char c = ::HotKey(Title);
  if (c != 0 && event.KeyDown.KeyCode == GetAltCode(c)) return true;
  if (c != 0 && Owner != nullptr && Owner->Phase == phPostProcess &&
      UpCase(static_cast<char>(event.KeyDown.CharCode())) == c) {
    return true;
  }
  return (State & sfFocused) != 0 && event.KeyDown.CharCode() == ' ';
}

void TButton::TrackMouse(TEvent& event) {
  TRect face = GetExtent();
  face.A.x += 1;  // the shadow colour's first column and
  face.B.x -= 1;  // the shadow column do not count
  bool down = false;
  // The first pass tests the mouse-down event itself. The face is redrawn only when the pointer
  // crosses its edge, not on each move.
  do {
    bool inside = face.Contains(MakeLocal(event.Mouse.Where));
    if (inside != down) {
      down = inside;
      DrawState(down);
    }
  } while (MouseEvent(event, evMouseMove));
  // Released outside the face, the button is already drawn up and nothing is sent.
  if (down) {
    Press();
    DrawState(false);
  }
}

void TButton::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    // Without bfGrabFocus a click presses the button but leaves the focus where it is.
    uint16_t options = Options;
    if ((Flags & bfGrabFocus) == 0) Options &= static_cast<uint16_t>(~ofSelectable);
    TView::HandleEvent(event);
    Options = options;
    // The base class may have used up the click, in which case the button must not react to it.
    if (event.What != evMouseDown) return;
    if ((State & sfDisabled) == 0) TrackMouse(event);
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if ((State & sfDisabled) == 0 && PressedByKey(event)) {
        Press();
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && (State & sfDisabled) == 0) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if ((Flags & bfDefault) != 0) {
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          // Equality means the state is stale: disabled (true) while the command is enabled
          // (true), or the reverse.
          if (((State & sfDisabled) != 0) == CommandEnabled(Command)) {
            SetState(sfDisabled, !CommandEnabled(Command));
            // SetState redraws for sfSelected and sfActive but not for sfDisabled.
            DrawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}
