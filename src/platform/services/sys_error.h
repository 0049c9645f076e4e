#pragma once

#include <cstdint>

// The system-error handler: the framework's own handler on the keyboard interrupt (INT 09h),
// put there through DOS (INT 21h 35h/25h) and taken off again. It chains to the vector it
// replaced and notes Ctrl+Break, and gives the keys it stores the framework's codes for
// Alt+Space, Ctrl/Shift+Ins and Ctrl/Shift+Del (kbAltSpace, kbCtrlIns, ...), which the BIOS
// reports like their unshifted twins.
void InitSysError();
void DoneSysError();
// The shift flags (as at 0040:0017) at the moment the key `code` went into the BIOS buffer slot
// at offset `slot` of segment 0040h; false when the handler did not see it go in.
bool ShiftStateOfStoredKey(uint16_t slot, uint16_t code, uint16_t& shift);

// Whether the handler is on the vector.
bool SysErrorActive();
// Set when Ctrl+Break was pressed; the program clears it when it has seen it.
extern bool CtrlBreakHit;
