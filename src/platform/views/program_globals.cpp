/*
 * Defines the program-wide view pointers, null until set, and the default looks.
 */
#include "platform/views/program_globals.h"

TProgram* Application = nullptr;
TDesktop* Desktop = nullptr;
TView* MenuBar = nullptr;
TView* StatusLine = nullptr;

int AppPalette = apColor;
TPoint ShadowSize{2, 1};
uint8_t ShadowAttr = 0x08;
bool ShowMarkers = false;
