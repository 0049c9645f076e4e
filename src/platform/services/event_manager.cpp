#include "platform/services/event_manager.h"

#include <algorithm>

#include "machine/pc.h"
#include "platform/services/screen_globals.h"
#include "platform/services/sys_error.h"

uint16_t DoubleDelay = 8;
uint16_t RepeatDelay = 8;
bool MouseReverse = false;
bool MouseEvents = false;
uint8_t MouseButtons = 0;
TPoint MouseWhere;

namespace {

constexpr int kPixelsPerCell = 8;

struct MouseTracking {
  uint16_t down_ticks = 0;  // when the last button went down
  uint8_t down_buttons = 0;
  TPoint down_where;
  bool down_counts_for_double = false;  // the last press was a single click
  uint16_t auto_ticks = 0;              // when the next evMouseAuto is due
  uint16_t last_ticks = 0;              // the tick count as last read
  int wheel = 0;                        // notches turned and not yet handed out
};

MouseTracking tracking;

pc::Registers Mouse(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers regs;
  regs.ax = ax;
  regs.cx = cx;
  regs.dx = dx;
  pc::Intr(0x33, regs);
  return regs;
}

// Reading the tick count finds it unchanged only when the program asks again within one tick;
// the machine then waits for the next tick instead of letting the program spin.
uint16_t Ticks() {
  tracking.last_ticks = pc::Peek16(pc::bda::kTickCount);
  return tracking.last_ticks;
}

uint8_t SwapButtons(uint8_t buttons) {
  if (!MouseReverse) return buttons;
  const uint8_t left = buttons & mbLeftButton;
  const uint8_t right = buttons & mbRightButton;
  return static_cast<uint8_t>((buttons & ~(mbLeftButton | mbRightButton)) |
                              (left != 0 ? mbRightButton : 0) | (right != 0 ? mbLeftButton : 0));
}

void SetMouseRange() {
  Mouse(0x0007, 0, static_cast<uint16_t>(ScreenWidth * kPixelsPerCell - 1));
  Mouse(0x0008, 0, static_cast<uint16_t>(ScreenHeight * kPixelsPerCell - 1));
}

void MakeMouseEvent(TEvent& event, uint16_t what, uint8_t buttons, TPoint where, bool dbl) {
  event.What = what;
  event.Mouse.Buttons = buttons;
  event.Mouse.Double = dbl;
  event.Mouse.Where = where;
  event.Mouse.Wheel = 0;
}

// A wheel turn is handed out when no button or move event competes with it in the same poll.
void WheelEvent(TEvent& event) {
  if (tracking.wheel == 0) return;
  MakeMouseEvent(event, evMouseWheel, MouseButtons, MouseWhere, false);
  event.Mouse.Wheel = static_cast<int8_t>(std::clamp(tracking.wheel, -127, 127));
  tracking.wheel = 0;
}

void PressEvent(TEvent& event, uint8_t buttons, TPoint where) {
  const uint16_t now = Ticks();
  const bool dbl = tracking.down_counts_for_double && buttons == tracking.down_buttons &&
                   where == tracking.down_where &&
                   static_cast<uint16_t>(now - tracking.down_ticks) <= DoubleDelay;
  tracking.down_ticks = now;
  tracking.down_buttons = buttons;
  tracking.down_where = where;
  tracking.down_counts_for_double = !dbl;  // a third click starts a new pair
  tracking.auto_ticks = static_cast<uint16_t>(now + RepeatDelay);
  MakeMouseEvent(event, evMouseDown, buttons, where, dbl);
}

// While a button is held and the mouse stays put, evMouseAuto comes after RepeatDelay ticks and
// then once a tick.
void AutoEvent(TEvent& event) {
  const uint16_t now = tracking.last_ticks;
  if (static_cast<int16_t>(now - tracking.auto_ticks) < 0) return;
  tracking.auto_ticks = static_cast<uint16_t>(now + 1);
  MakeMouseEvent(event, evMouseAuto, MouseButtons, MouseWhere, false);
}

}  // namespace

void InitEvents() {
  MouseEvents = Mouse(0x0000).ax == 0xFFFF;
  if (!MouseEvents) return;
  SetMouseRange();
  const pc::Registers state = Mouse(0x0003);
  MouseButtons = SwapButtons(static_cast<uint8_t>(state.bx & 0x07));
  MouseWhere = {state.cx / kPixelsPerCell, state.dx / kPixelsPerCell};
  tracking = MouseTracking{};
  ShowMouse();
}

void DoneEvents() {
  if (!MouseEvents) return;
  HideMouse();
  MouseEvents = false;
}

void ShowMouse() {
  if (MouseEvents) Mouse(0x0001);
}

void HideMouse() {
  if (MouseEvents) Mouse(0x0002);
}

void UpdateMouseRange() {
  if (MouseEvents) SetMouseRange();
}

bool MouseButtonHeld() {
  return MouseEvents && MouseButtons != 0;
}

void GetMouseEvent(TEvent& event) {
  event.What = evNothing;
  if (!MouseEvents) return;
  const pc::Registers state = Mouse(0x0003);
  const uint8_t buttons = SwapButtons(static_cast<uint8_t>(state.bx & 0x07));
  const TPoint where{state.cx / kPixelsPerCell, state.dx / kPixelsPerCell};
  // The driver returns the notches turned since the last call in BH.
  tracking.wheel += static_cast<int8_t>(state.bh());
  const uint8_t buttons_before = MouseButtons;
  const TPoint where_before = MouseWhere;
  MouseButtons = buttons;
  MouseWhere = where;
  if ((buttons & ~buttons_before) != 0) {
    PressEvent(event, buttons, where);
  } else if (buttons != buttons_before) {
    MakeMouseEvent(event, evMouseUp, buttons, where, false);
  } else if (where != where_before) {
    MakeMouseEvent(event, evMouseMove, buttons, where, false);
  } else if (tracking.wheel != 0) {
    WheelEvent(event);
  } else if (buttons != 0) {
    AutoEvent(event);
  }
}

uint16_t GetShiftState() {
  pc::Registers regs;
  regs.ax = 0x1200;
  pc::Intr(0x16, regs);
  return regs.ax;
}

void GetKeyEvent(TEvent& event) {
  event.What = evNothing;
  for (;;) {
    pc::Registers regs;
    // The standard keyboard service: keys only an enhanced keyboard has (F11 and F12 among
    // them) never reach the program this way, and the grey keys read as their twins.
    regs.ax = 0x0100;  // key available? ZF set when none
    pc::Intr(0x16, regs);
    if (regs.zero()) return;
    const uint16_t slot = pc::Peek16(pc::bda::kKeyboardHead);
    regs.ax = 0x0000;
    pc::Intr(0x16, regs);
    // The BIOS stores a zero word for Ctrl+Break; it is no key.
    if (regs.ax == kbNoKey) continue;
    // The shift state that goes with the key is the one when it was typed, not now.
    uint16_t shift = 0;
    if (!ShiftStateOfStoredKey(slot, regs.ax, shift)) shift = GetShiftState();
    event.What = evKeyDown;
    event.KeyDown.KeyCode = regs.ax;
    event.KeyDown.ShiftState = shift;
    return;
  }
}

void WaitForTick() {
  Ticks();
}
