#pragma once

// The system-error handler: the framework's own handler on the keyboard interrupt (INT 09h),
// put there through DOS (INT 21h 35h/25h) and taken off again. It chains to the vector it
// replaced and notes Ctrl+Break, and gives the keys it stores the framework's codes for
// Alt+Space, Ctrl/Shift+Ins and Ctrl/Shift+Del (kbAltSpace, kbCtrlIns, ...), which the BIOS
// reports like their unshifted twins.
void InitSysError();
void DoneSysError();
// Whether the handler is on the vector.
bool SysErrorActive();
// Set when Ctrl+Break was pressed; the program clears it when it has seen it.
extern bool CtrlBreakHit;
