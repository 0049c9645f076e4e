#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/terminal/frame.h"
#include "host/terminal/row_matches.h"

namespace host {

// A rectangle of cells whose contents move one row up or down, the row they leave blank taking
// the new line: what a terminal does by itself with a scroll region (DECSTBM), left and right
// margins where it has them (DECSLRM), and an index or reverse index.
struct RowScroll {
  enum class Direction : uint8_t { kUp, kDown };
  int top = 0;     // first row of the band
  int bottom = 0;  // last row of the band
  int left = 0;    // first column of the band
  int right = 0;   // last column of the band
  Direction direction = Direction::kUp;
  bool operator==(const RowScroll&) const = default;

  // The row the scroll leaves blank.
  int VacatedRow() const { return direction == Direction::kUp ? bottom : top; }
};

// Whether a scroll may leave columns at the sides where they are.
enum class SideMargins : uint8_t { kNone, kAvailable };

// The scrolls worth trying when `shown` becomes `next`: for each direction in which a whole row
// moved, the band that saves the most cells across the full width, and where margins are
// available the one between the columns a window's moved interior takes. `matches` compares
// the two frames' rows; only the rows in which they differ are looked at to rule a move out, so
// that a change that moves no row costs what it changed. Both frames have the same size. Which
// scroll pays is for the caller to weigh.
std::vector<RowScroll> FindRowScrolls(RowMatches& matches, const Frame& shown, const Frame& next,
                                      SideMargins margins);

// `frame` as the terminal shows it after `scroll`, the vacated row filled with `fill`.
void ApplyRowScroll(Frame& frame, const RowScroll& scroll, const TerminalCell& fill);

}  // namespace host
