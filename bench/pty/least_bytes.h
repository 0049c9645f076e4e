#pragma once

#include <cstddef>

#include "terminal_model.h"

namespace pty_bench {

// The least a program can send to bring the terminal from `from` to `to` by writing cells: the
// bytes of the changed cells themselves, plus a cursor move (CUP) before each run of written
// cells, with the runs chosen as well as they can be, row by row. Pens, erases and scrolling
// are left out, so a program may go below it by erasing or scrolling.
size_t LeastBytes(const terminal_model::Screen& from, const terminal_model::Screen& to);

}  // namespace pty_bench
