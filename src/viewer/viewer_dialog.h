#pragma once

#include <cstdint>

// The kinds of ViewerDialog: messages, and the viewer's two dialogs.
inline constexpr int vkFileTooBig = 0;  // information: only the first lines were loaded
inline constexpr int vkGotoLine = 2;    // the Goto Line dialog; Info its number string
inline constexpr int vkFind = 3;        // the Find dialog; Info a FindRec
inline constexpr int vkNotFound = 4;    // error: the search found nothing
inline constexpr int vkNoMemory = 5;    // error: a line's text found no room
inline constexpr int vkGotoHelp = 6;    // information: what the Goto Line dialog takes

// Shows what `kind` stands for and gives back the command that closed it. A dialog kind shows
// the record at `info` and, unless cancelled, gives the edited values back there.
uint16_t ViewerDialog(int kind, void* info = nullptr);

// The about box.
void ShowAbout();
