#pragma once

#include <array>
#include <string>

// The characters of window frames, in three sets: FrameChars[0] for an active window,
// [1] for a passive one, [2] while it is dragged. Within a set: top-left, top-right,
// bottom-left and bottom-right corners, top edge, bottom edge, right edge, left edge.
using FrameCharSet = std::array<char, 8>;
extern std::array<FrameCharSet, 3> FrameChars;

// The icons and markers drawn by frames and controls, each at most 5 characters and free of
// "~", so that drawing them with MoveCStr puts them entirely in the first colour.
extern std::string CloseIcon;
extern std::string ZoomIcon;
extern std::string RestoreIcon;
extern std::string ResizeIcon;
extern std::string CheckBoxIcon;   // the box around a check box's mark; the mark is its 3rd cell
extern std::string CheckBoxMarks;  // the mark of an unchecked item, then of a checked one

// Sets FrameChars and the icons for the glyph set in force (GlyphsLoaded): the redefined frame
// and button shapes, or plain line frames and bracketed icons.
void SelectFrameGlyphs();

// Called once at start-up to choose the frame characters; SelectFrameGlyphs unless replaced.
using FrameGlyphsProcedure = void (*)();
extern FrameGlyphsProcedure FrameGlyphsProc;
