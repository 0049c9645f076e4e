/*
 * Defines the shared screen state and view pointers, starting from an 80 by 25 colour text screen
 * with no program or views.
 */
#include "platform/views/program_globals.h"

TProgram* Application = nullptr;
TDesktop* Desktop = nullptr;
TView* MenuBar = nullptr;
TView* StatusLine = nullptr;

int ScreenWidth = 80;
int ScreenHeight = 25;
uint16_t ScreenMode = smCO80;
uint16_t StartupMode = smCO80;
uint16_t CursorLines = 0x0607;
pc::FarPointer ScreenBuffer{0xB800, 0x0000};
bool HiResScreen = false;

int AppPalette = apColor;
TPoint ShadowSize{2, 1};
uint8_t ShadowAttr = 0x08;
bool ShowMarkers = false;
