#include "host/terminal/column_shift.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

const TerminalCell* RowOf(const Frame& frame, int row) {
  return frame.cells.data() + static_cast<ptrdiff_t>(row) * frame.columns;
}

// Whether the `count` cells from `a` are those from `b`: the first and the last are compared
// before the whole, which turns most rows that did not move down at once.
bool SameMovedCells(const TerminalCell* a, const TerminalCell* b, int count) {
  return a[0] == b[0] && a[count - 1] == b[count - 1] && SameCells(a, b, count);
}

// The rows found to have moved in one direction, and the rectangle they span.
struct MovedRows {
  int count = 0;
  ColumnShift shift;

  void Add(int row, int first, int last) {
    if (count++ == 0) {
      shift.top = row, shift.left = first, shift.right = last;
    }
    shift.bottom = row;
    shift.left = std::min(shift.left, first);
    shift.right = std::max(shift.right, last);
  }
};

}  // namespace

std::optional<ColumnShift> FindColumnShift(const Frame& shown, const Frame& next,
                                           std::span<const int> changed_rows,
                                           const FrameChanges* changes) {
  std::array<MovedRows, 2> moved;
  moved[0].shift.direction = ColumnShift::Direction::kLeft;
  moved[1].shift.direction = ColumnShift::Direction::kRight;
  for (const int row : changed_rows) {
    const TerminalCell* wanted = RowOf(next, row);
    const TerminalCell* here = RowOf(shown, row);
    const ColumnSpan span = SpanToCompare(changes, row, next.columns);
    const int first = FirstDifference(wanted, here, span.first, span.end);
    const int last = LastDifference(wanted, here, first, span.end - 1);
    const int width = last - first;  // one less than the changed cells: those that can move
    if (width == 0) continue;
    if (SameMovedCells(wanted + first, here + first + 1, width)) {
      moved[0].Add(row, first, last);
    } else if (SameMovedCells(wanted + first + 1, here + first, width)) {
      moved[1].Add(row, first, last);
    }
  }
  const MovedRows& most = moved[0].count >= moved[1].count ? moved[0] : moved[1];
  if (most.count == 0) return std::nullopt;
  return most.shift;
}

void ApplyColumnShift(Frame& frame, const ColumnShift& shift, int row, const TerminalCell& fill) {
  const auto first = frame.cells.begin() + static_cast<ptrdiff_t>(row) * frame.columns;
  if (shift.direction == ColumnShift::Direction::kLeft) {
    std::copy(first + shift.left + 1, first + shift.right + 1, first + shift.left);
  } else {
    std::copy_backward(first + shift.left, first + shift.right, first + shift.right + 1);
  }
  first[shift.VacatedColumn()] = fill;
}

}  // namespace host
