#pragma once

#include <cstddef>

#include "terminal_model.h"

namespace pty_bench {

// A lower bound of the bytes any program must send to bring the terminal from `from` to `to`
// with at most one scroll: the cheapest of writing the changed cells as they stand, after
// clearing the screen, after scrolling rows up or down by any count (inside left and right
// margins where the terminal has them), or after shifting cells left or right by up to 16
// columns (DECIC and DECDC inside margins, ICH and DCH per row elsewhere).
//
// Each part of it is counted at the least it could cost, so that no program goes below it:
// a changed cell costs its own bytes; a blank run erased (ECH, EL) 3 bytes; a move to the first
// run of a row 1 byte (a line feed may be all it takes), to a later run of the row 3 bytes (a
// cursor forward, CUF), 1 where a tab could reach it; the pen is free; a one-line scroll costs
// 1 byte (a line feed in a region already set), a longer one its count or SU and SD, a shift
// 3 bytes for each row it moves (4 once with margins), and a clear 3 bytes. Where a terminal
// scrolls or shifts, each row or cell takes whichever of its old place and its moved one
// serves it better, which no real region or margin does, so the bound stays below every way
// the terminal offers.
size_t ChangeFloor(const terminal_model::Screen& from, const terminal_model::Screen& to,
                   bool side_margins);

}  // namespace pty_bench
