// Compares a screenshot of a terminal with the machine's screen that the program dumped at that
// moment, cell by cell: each cell's picture must show the background colour of the cell's
// attribute as the terminal shows that colour, or its foreground where the character covers
// the cell.
//   screen-cells DUMP PICTURE.ppm ORIGIN-X ORIGIN-Y CELL-WIDTH CELL-HEIGHT PALETTE
// PALETTE is "truecolour" (the VGA's own colours) or a file of the terminal's sixteen ANSI
// colours, one RRGGBB a line. It prints each wrong cell with its row, column, expected and seen
// colours and ends with 1 when there is one, 2 when it cannot read its input.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "dump.h"
#include "palette.h"
#include "picture.h"
#include "verdict.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: screen-cells DUMP PICTURE.ppm ORIGIN-X ORIGIN-Y CELL-WIDTH CELL-HEIGHT "
                 "PALETTE\n";
    return 2;
  }
  try {
    const cells::Dump dump = cells::ReadDump(argv[1]);
    const cells::Picture picture = cells::ReadPpm(argv[2]);
    const cells::Geometry geometry{std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]),
                                   std::stoi(argv[6])};
    const cells::Palette palette = cells::ReadPalette(argv[7]);
    const int wrong = cells::ReportWrongCells(dump, picture, geometry, palette, std::cout);
    return wrong == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "screen-cells: " << error.what() << '\n';
    return 2;
  }
}
