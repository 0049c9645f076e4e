#pragma once

// The system-error handler: the framework's own handler on the keyboard interrupt (INT 09h),
// put there through DOS (INT 21h 35h/25h) and taken off again. It chains to the vector it
// replaced and notes Ctrl+Break.
void InitSysError();
void DoneSysError();
// Whether the handler is on the vector.
bool SysErrorActive();
// Set when Ctrl+Break was pressed; the program clears it when it has seen it.
extern bool CtrlBreakHit;
