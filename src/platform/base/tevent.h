#pragma once

#include <cstdint>
#include <cstring>

#include "platform/base/tpoint.h"

// Event classes (TEvent::What) and masks.
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evKeyDown = 0x0010;
// The mouse wheel turned (TEvent::Mouse.Wheel notches): routed by position like the other mouse
// events, but kept out of evMouse so that loops tracking a held button do not take it.
inline constexpr uint16_t evMouseWheel = 0x0020;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;

inline constexpr uint16_t evMouse = 0x000F;
inline constexpr uint16_t evKeyboard = 0x0010;
inline constexpr uint16_t evMessage = 0xFF00;

// Events routed by position, and those routed to the focused chain.
inline constexpr uint16_t positionalEvents = evMouse | evMouseWheel;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// Mouse buttons (TEvent::Mouse.Buttons).
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;

// Shift state bits, as the BIOS keeps them at 0040:0017.
inline constexpr uint16_t kbRightShift = 0x0001;
inline constexpr uint16_t kbLeftShift = 0x0002;
inline constexpr uint16_t kbCtrlShift = 0x0004;
inline constexpr uint16_t kbAltShift = 0x0008;
inline constexpr uint16_t kbScrollState = 0x0010;
inline constexpr uint16_t kbNumState = 0x0020;
inline constexpr uint16_t kbCapsState = 0x0040;
inline constexpr uint16_t kbInsState = 0x0080;
inline constexpr uint16_t kbShift = kbLeftShift | kbRightShift;

// Key codes as the BIOS keyboard service returns them: scan code in the high byte, character in
// the low byte (0 for keys that have no character).
inline constexpr uint16_t kbNoKey = 0x0000;
inline constexpr uint16_t kbAltSpace = 0x0200;
inline constexpr uint16_t kbCtrlIns = 0x0400;
inline constexpr uint16_t kbShiftIns = 0x0500;
inline constexpr uint16_t kbCtrlDel = 0x0600;
inline constexpr uint16_t kbShiftDel = 0x0700;
inline constexpr uint16_t kbEsc = 0x011B;
inline constexpr uint16_t kbBack = 0x0E08;
inline constexpr uint16_t kbCtrlBack = 0x0E7F;
inline constexpr uint16_t kbShiftTab = 0x0F00;
inline constexpr uint16_t kbTab = 0x0F09;
inline constexpr uint16_t kbAltQ = 0x1000;
inline constexpr uint16_t kbAltW = 0x1100;
inline constexpr uint16_t kbAltE = 0x1200;
inline constexpr uint16_t kbAltR = 0x1300;
inline constexpr uint16_t kbAltT = 0x1400;
inline constexpr uint16_t kbAltY = 0x1500;
inline constexpr uint16_t kbAltU = 0x1600;
inline constexpr uint16_t kbAltI = 0x1700;
inline constexpr uint16_t kbAltO = 0x1800;
inline constexpr uint16_t kbAltP = 0x1900;
inline constexpr uint16_t kbCtrlEnter = 0x1C0A;
inline constexpr uint16_t kbEnter = 0x1C0D;
inline constexpr uint16_t kbAltA = 0x1E00;
inline constexpr uint16_t kbAltS = 0x1F00;
inline constexpr uint16_t kbAltD = 0x2000;
inline constexpr uint16_t kbAltF = 0x2100;
inline constexpr uint16_t kbAltG = 0x2200;
inline constexpr uint16_t kbAltH = 0x2300;
inline constexpr uint16_t kbAltJ = 0x2400;
inline constexpr uint16_t kbAltK = 0x2500;
inline constexpr uint16_t kbAltL = 0x2600;
inline constexpr uint16_t kbAltZ = 0x2C00;
inline constexpr uint16_t kbAltX = 0x2D00;
inline constexpr uint16_t kbAltC = 0x2E00;
inline constexpr uint16_t kbAltV = 0x2F00;
inline constexpr uint16_t kbAltB = 0x3000;
inline constexpr uint16_t kbAltN = 0x3100;
inline constexpr uint16_t kbAltM = 0x3200;
inline constexpr uint16_t kbF1 = 0x3B00;
inline constexpr uint16_t kbF2 = 0x3C00;
inline constexpr uint16_t kbF3 = 0x3D00;
inline constexpr uint16_t kbF4 = 0x3E00;
inline constexpr uint16_t kbF5 = 0x3F00;
inline constexpr uint16_t kbF6 = 0x4000;
inline constexpr uint16_t kbF7 = 0x4100;
inline constexpr uint16_t kbF8 = 0x4200;
inline constexpr uint16_t kbF9 = 0x4300;
inline constexpr uint16_t kbF10 = 0x4400;
inline constexpr uint16_t kbHome = 0x4700;
inline constexpr uint16_t kbUp = 0x4800;
inline constexpr uint16_t kbPgUp = 0x4900;
inline constexpr uint16_t kbGrayMinus = 0x4A2D;
inline constexpr uint16_t kbLeft = 0x4B00;
inline constexpr uint16_t kbRight = 0x4D00;
inline constexpr uint16_t kbGrayPlus = 0x4E2B;
inline constexpr uint16_t kbEnd = 0x4F00;
inline constexpr uint16_t kbDown = 0x5000;
inline constexpr uint16_t kbPgDn = 0x5100;
inline constexpr uint16_t kbIns = 0x5200;
inline constexpr uint16_t kbDel = 0x5300;
inline constexpr uint16_t kbShiftF1 = 0x5400;
inline constexpr uint16_t kbShiftF2 = 0x5500;
inline constexpr uint16_t kbShiftF3 = 0x5600;
inline constexpr uint16_t kbShiftF4 = 0x5700;
inline constexpr uint16_t kbShiftF5 = 0x5800;
inline constexpr uint16_t kbShiftF6 = 0x5900;
inline constexpr uint16_t kbShiftF7 = 0x5A00;
inline constexpr uint16_t kbShiftF8 = 0x5B00;
inline constexpr uint16_t kbShiftF9 = 0x5C00;
inline constexpr uint16_t kbShiftF10 = 0x5D00;
inline constexpr uint16_t kbCtrlF1 = 0x5E00;
inline constexpr uint16_t kbCtrlF2 = 0x5F00;
inline constexpr uint16_t kbCtrlF3 = 0x6000;
inline constexpr uint16_t kbCtrlF4 = 0x6100;
inline constexpr uint16_t kbCtrlF5 = 0x6200;
inline constexpr uint16_t kbCtrlF6 = 0x6300;
inline constexpr uint16_t kbCtrlF7 = 0x6400;
inline constexpr uint16_t kbCtrlF8 = 0x6500;
inline constexpr uint16_t kbCtrlF9 = 0x6600;
inline constexpr uint16_t kbCtrlF10 = 0x6700;
inline constexpr uint16_t kbAltF1 = 0x6800;
inline constexpr uint16_t kbAltF2 = 0x6900;
inline constexpr uint16_t kbAltF3 = 0x6A00;
inline constexpr uint16_t kbAltF4 = 0x6B00;
inline constexpr uint16_t kbAltF5 = 0x6C00;
inline constexpr uint16_t kbAltF6 = 0x6D00;
inline constexpr uint16_t kbAltF7 = 0x6E00;
inline constexpr uint16_t kbAltF8 = 0x6F00;
inline constexpr uint16_t kbAltF9 = 0x7000;
inline constexpr uint16_t kbAltF10 = 0x7100;
inline constexpr uint16_t kbCtrlPrtSc = 0x7200;
inline constexpr uint16_t kbCtrlLeft = 0x7300;
inline constexpr uint16_t kbCtrlRight = 0x7400;
inline constexpr uint16_t kbCtrlEnd = 0x7500;
inline constexpr uint16_t kbCtrlPgDn = 0x7600;
inline constexpr uint16_t kbCtrlHome = 0x7700;
inline constexpr uint16_t kbAlt1 = 0x7800;
inline constexpr uint16_t kbAlt2 = 0x7900;
inline constexpr uint16_t kbAlt3 = 0x7A00;
inline constexpr uint16_t kbAlt4 = 0x7B00;
inline constexpr uint16_t kbAlt5 = 0x7C00;
inline constexpr uint16_t kbAlt6 = 0x7D00;
inline constexpr uint16_t kbAlt7 = 0x7E00;
inline constexpr uint16_t kbAlt8 = 0x7F00;
inline constexpr uint16_t kbAlt9 = 0x8000;
inline constexpr uint16_t kbAlt0 = 0x8100;
inline constexpr uint16_t kbAltMinus = 0x8200;
inline constexpr uint16_t kbAltEqual = 0x8300;
inline constexpr uint16_t kbCtrlPgUp = 0x8400;
inline constexpr uint16_t kbF11 = 0x8500;
inline constexpr uint16_t kbF12 = 0x8600;
inline constexpr uint16_t kbShiftF11 = 0x8700;
inline constexpr uint16_t kbShiftF12 = 0x8800;
inline constexpr uint16_t kbCtrlF11 = 0x8900;
inline constexpr uint16_t kbCtrlF12 = 0x8A00;
inline constexpr uint16_t kbAltF11 = 0x8B00;
inline constexpr uint16_t kbAltF12 = 0x8C00;

// The members of TEvent's union. KeyDown and Message begin with the same 16-bit word (a common
// initial sequence of standard-layout structs), so a key code posted as a command word, or a
// command read as a key code, is the same value.
struct TKeyDownEvent {
  uint16_t KeyCode;
  uint16_t ShiftState;  // the BIOS shift flags when the key was read

  constexpr uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
  constexpr uint8_t ScanCode() const { return static_cast<uint8_t>(KeyCode >> 8); }
};

struct TMessageEvent {
  uint16_t Command;
  void* InfoPtr;  // not owned: whatever the sender passes
};

struct TMouseEvent {
  uint8_t Buttons;
  bool Double;
  TPoint Where;
  int8_t Wheel;  // evMouseWheel: notches turned, positive towards the user (scroll down)
};

// How far one notch of the wheel scrolls a scroller, a scroll bar or a list.
inline constexpr int WheelScrollLines = 3;

struct TEvent {
  // Every byte of the record starts at zero, whichever member is written afterwards: a key event
  // posted through its command word still carries a defined shift state, and a copied event
  // copies no undefined bytes.
  TEvent() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

  uint16_t What;
  union {
    TMessageEvent Message;
    TKeyDownEvent KeyDown;
    TMouseEvent Mouse;
  };
};
