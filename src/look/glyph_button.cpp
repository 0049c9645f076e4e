#include "look/glyph_button.h"

#include "look/wait_ticks.h"
#include "platform/views/tgroup.h"

const uint8_t CGlyphButton[] = {8, 10, 11, 12, 13, 14, 14, 31, 15};

namespace {

constexpr char kLeftMark = '\x10';   // a triangle pointing right, at the face's left end
constexpr char kRightMark = '\x11';  // a triangle pointing left, at the face's right end
constexpr uint8_t kMarkColor = 3;    // the selected button's text colour
constexpr int kPressedTicks = 2;

}  // namespace

void TGlyphButton::Draw() {
  TButton::Draw();
  if ((State & sfSelected) == 0 || Owner == nullptr || (Owner->State & sfActive) == 0) return;
  WriteChar(1, 0, kLeftMark, kMarkColor, 1);
  WriteChar(Size.x - 2, 0, kRightMark, kMarkColor, 1);
}

TPalette TGlyphButton::GetPalette() const {
  return TPalette(CGlyphButton);
}

void TGlyphButton::ShowPressed() {
  DrawState(true);
  WaitTicks(kPressedTicks);
  DrawState(false);
}

bool TGlyphButton::RepostAsFocusKey(TEvent& event) {
  switch (event.KeyDown.KeyCode) {
    case kbLeft:
    case kbUp:
      event.KeyDown.KeyCode = kbShiftTab;
      break;
    case kbRight:
    case kbDown:
      event.KeyDown.KeyCode = kbTab;
      break;
    default:
      return false;
  }
  PutEvent(event);
  ClearEvent(event);
  return true;
}

void TGlyphButton::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    // Only a key that goes on to press the button below shows it pressed first.
    if ((State & sfDisabled) == 0 && PressedByKey(event)) ShowPressed();
    if ((State & sfSelected) != 0 && RepostAsFocusKey(event)) return;
  }
  TButton::HandleEvent(event);
}
