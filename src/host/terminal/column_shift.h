#pragma once

#include <optional>
#include <span>

#include "host/terminal/frame.h"

namespace host {

// A rectangle of cells whose contents move one column left or right, the column they leave
// taking the new cells: what a terminal does by itself with delete and insert column (DECDC,
// DECIC) inside margins, or with delete and insert character in each row.
struct ColumnShift {
  enum class Direction : uint8_t { kLeft, kRight };
  int top = 0;     // first row of the rectangle
  int bottom = 0;  // last row
  int left = 0;    // first column
  int right = 0;   // last column
  Direction direction = Direction::kLeft;
  bool operator==(const ColumnShift&) const = default;

  // The column the shift leaves blank.
  int VacatedColumn() const { return direction == Direction::kLeft ? right : left; }
};

// The shift worth trying when `shown` becomes `next`: in the direction that more rows moved
// in, the rectangle over those rows and the columns of their changes, where each such row's
// changed cells are the ones beside them before. `changed_rows` are the rows in which the frames
// differ (see DifferingRows), the only ones looked at, and only in their span of `changes` where
// given (how `next` differs from `shown`). Both frames have the same size.
std::optional<ColumnShift> FindColumnShift(const Frame& shown, const Frame& next,
                                           std::span<const int> changed_rows,
                                           const FrameChanges* changes = nullptr);

// Row `row` of `frame` as the terminal shows it after `shift`, the vacated cell `fill`.
void ApplyColumnShift(Frame& frame, const ColumnShift& shift, int row, const TerminalCell& fill);

}  // namespace host
