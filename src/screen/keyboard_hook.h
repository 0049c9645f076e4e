#pragma once

#include <cstdint>

#include "machine/far_pointer.h"
#include "machine/registers.h"

// A handler on the keyboard hardware interrupt (INT 09h) that turns a lone tap of Alt, Ctrl,
// a Shift key, F11 or F12 (pressed and released with no other key between) into a key event.
// The framework reads keys through the BIOS service, which reports neither a bare modifier
// nor, through its standard functions, F11 and F12.

// Key codes posted for a tap. Alt and Ctrl are crossed: the Alt tap carries Ctrl's make code
// and the Ctrl tap Alt's; the others carry their own make code.
inline constexpr uint16_t kbAltTap = 0x1D00;
inline constexpr uint16_t kbCtrlTap = 0x3800;
inline constexpr uint16_t kbLeftShiftTap = 0x2A00;
inline constexpr uint16_t kbRightShiftTap = 0x3600;
inline constexpr uint16_t kbF11Tap = 0x5700;
inline constexpr uint16_t kbF12Tap = 0x5800;

extern bool KeyboardHookInstalled;
extern pc::FarPointer OldKeyboardVector;  // the INT 09h handler the hook chains to
extern uint8_t LastScanCode;              // the byte being handled; a make code after the test
extern uint8_t PrevScanCode;              // LastScanCode as the previous interrupt left it

// Puts KeyboardHook on INT 09h through DOS (INT 21h 35h and 25h), keeping the old vector.
void InstallKeyboardHook();
// Puts the old vector back (INT 21h 25h).
void RemoveKeyboardHook();

// The interrupt handler itself.
void KeyboardHook(pc::Registers& regs);
