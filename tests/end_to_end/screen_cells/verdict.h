#pragma once

#include <ostream>

#include "dump.h"
#include "palette.h"
#include "picture.h"

namespace cells {

// Where the cells lie in the picture: the first cell's top left corner, and a cell's size, in
// pixels.
struct Geometry {
  int origin_x = 0;
  int origin_y = 0;
  int cell_width = 0;
  int cell_height = 0;
};

// What a cell of the picture shows against what its attribute asks for.
struct CellLook {
  Rgb expected_background;
  Rgb expected_foreground;
  Rgb seen;  // the colour most of the cell's pixels have
  bool right = false;
};

// A blank cell is right when nearly all its pixels show the attribute's background; another
// when enough of them do (the blank around a character), or nearly all show the background,
// the foreground or a blend of the two (a character that fills its cell, a shade drawn as a
// blend). The cursor's cell is left out: terminals draw their own cursor over it.
CellLook LookAt(const Dump& dump, const Picture& picture, const Geometry& geometry,
                const Palette& palette, int column, int row);

// Prints each wrong cell, the first twenty in full, and returns how many there are.
int ReportWrongCells(const Dump& dump, const Picture& picture, const Geometry& geometry,
                     const Palette& palette, std::ostream& out);

}  // namespace cells
