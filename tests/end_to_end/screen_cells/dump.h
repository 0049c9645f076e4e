#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cells {

// The machine's screen as the program dumped it (see host/terminal/screen_dump.h).
struct Dump {
  struct Cell {
    uint8_t attribute = 0x07;
    bool reverse = false;
    bool blank = false;  // the cell shows a space: its background alone
  };
  int rows = 0;
  int columns = 0;
  bool blink = false;
  int cursor_row = -1;
  int cursor_column = -1;
  std::vector<Cell> cells;  // row after row

  const Cell& At(int column, int row) const {
    return cells[static_cast<size_t>(row * columns + column)];
  }
};

Dump ReadDump(const std::string& path);

}  // namespace cells
