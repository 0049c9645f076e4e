#pragma once

#include <cstdint>

class TGlyphDialog;

// History list ids of the viewer's input lines.
inline constexpr uint8_t hlSearchText = 10;
inline constexpr uint8_t hlLineNumber = 11;
inline constexpr uint8_t hlFileName = 100;

// The Find dialog: the text to find with its history, the two option check boxes, OK and
// Cancel. Its data record is a FindRec. Built centred, not inserted; the text has the focus.
TGlyphDialog* CreateFindDialog();

// The Goto Line dialog: a number from 0 to 65535 with its history, OK, Cancel and Help (which
// explains the field over the open dialog). Its data record is a GotoRec. Built centred, not
// inserted; the number has the focus.
TGlyphDialog* CreateGotoDialog();
