/*
 * Defines the shared screen state, which starts as an 80 by 25 colour screen.
 */
#include "platform/services/screen_globals.h"

int ScreenWidth = 80;
int ScreenHeight = 25;
uint16_t ScreenMode = smCO80;
uint16_t StartupMode = smCO80;
uint16_t CursorLines = 0x0607;
pc::FarPointer ScreenBuffer{0xB800, 0x0000};
bool HiResScreen = false;
