#include "host/terminal/scroll_finder.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

struct Stretch {
  int first = 0;
  int last = -1;
  int sum = 0;
};

// The run of consecutive entries with the largest positive sum; entry i stands for row
// first_row + i.
Stretch BestStretch(const std::vector<int>& values, int first_row) {
  Stretch best;
  int current_first = first_row, current_sum = 0;
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    if (current_sum <= 0) current_first = first_row + i, current_sum = 0;
    current_sum += values[static_cast<size_t>(i)];
    if (current_sum > best.sum) best = {current_first, first_row + i, current_sum};
  }
  return best;
}

const TerminalCell* RowOf(const Frame& frame, int row) {
  return frame.cells.data() + static_cast<ptrdiff_t>(row) * frame.columns;
}

// The number of columns in [left, right] in which the rows of cells `a` and `b` differ.
int DifferingCells(const TerminalCell* a, const TerminalCell* b, int left, int right) {
  int count = 0;
  for (int column = left; column <= right; ++column) count += !(a[column] == b[column]);
  return count;
}

// What moving the rows of `shown` by one row (`step` -1 up, +1 down) does for `next`, row by
// row: each row of `next` against the row of `shown` where it stands and the one the move
// brings there.
class RowMove {
 public:
  RowMove(RowMatches& matches, const Frame& shown, const Frame& next, int step)
      : matches_(matches), shown_(shown), next_(next), step_(step), first_row_(step < 0 ? 0 : 1) {}

  int first_row() const { return first_row_; }
  int last_row() const { return next_.rows - 2 + first_row_; }
  int step() const { return step_; }

  bool SameInPlace(int row) const { return Same(row, row); }
  bool SameMoved(int row) const { return Same(row, row - step_); }

  bool InRange(int row) const { return row >= first_row() && row <= last_row(); }

  // Whether any of the changed rows would show what it should after the move.
  bool MovesAWholeRow(std::span<const int> changed_rows) const {
    return std::any_of(changed_rows.begin(), changed_rows.end(),
                       [this](int row) { return InRange(row) && SameMoved(row); });
  }

  // The cells of columns [left, right] the move puts right, less those it puts wrong.
  int Gain(int row, int left, int right) const {
    const bool full = left == 0 && right == next_.columns - 1;
    if (full && SameMoved(row)) return SameInPlace(row) ? 0 : next_.columns;
    const TerminalCell* wanted = RowOf(next_, row);
    const int wrong_moved = DifferingCells(wanted, RowOf(shown_, row - step_), left, right);
    if (SameInPlace(row)) return -wrong_moved;
    return DifferingCells(wanted, RowOf(shown_, row), left, right) - wrong_moved;
  }

  // The columns from the first to the last that differ in `row`, where the move puts all of
  // them right.
  std::optional<std::pair<int, int>> MovedSpan(int row) const {
    if (SameInPlace(row)) return std::nullopt;
    const TerminalCell* wanted = RowOf(next_, row);
    const TerminalCell* here = RowOf(shown_, row);
    const int left = FirstDifference(wanted, here, 0, next_.columns);
    const int right = LastDifference(wanted, here, left, next_.columns - 1);
    if (!SameCells(wanted + left, RowOf(shown_, row - step_) + left, right - left + 1)) {
      return std::nullopt;
    }
    return std::pair{left, right};
  }

 private:
  bool Same(int row, int shown_row) const { return matches_.Same(row, shown_row); }

  RowMatches& matches_;
  const Frame& shown_;
  const Frame& next_;
  int step_;
  int first_row_;
};

// The band between columns `left` and `right` that gains the most cells, if one gains any.
std::optional<RowScroll> BandBetween(const RowMove& move, int left, int right) {
  std::vector<int> row_gains;
  for (int row = move.first_row(); row <= move.last_row(); ++row) {
    row_gains.push_back(move.Gain(row, left, right));
  }
  const Stretch stretch = BestStretch(row_gains, move.first_row());
  if (stretch.sum <= 0) return std::nullopt;
  if (move.step() < 0) {
    return RowScroll{stretch.first, stretch.last + 1, left, right, RowScroll::Direction::kUp};
  }
  return RowScroll{stretch.first - 1, stretch.last, left, right, RowScroll::Direction::kDown};
}

// The columns a window's moved interior takes: those between the first and the last change of
// every changed row that the move puts right in all its changed cells.
std::optional<std::pair<int, int>> MovedColumns(const RowMove& move,
                                                std::span<const int> changed_rows) {
  std::optional<std::pair<int, int>> columns;
  for (const int row : changed_rows) {
    if (!move.InRange(row)) continue;
    const auto span = move.MovedSpan(row);
    if (!span) continue;
    if (!columns) columns = span;
    columns->first = std::min(columns->first, span->first);
    columns->second = std::max(columns->second, span->second);
  }
  return columns;
}

}  // namespace

std::vector<RowScroll> FindRowScrolls(RowMatches& matches, const Frame& shown, const Frame& next,
                                      SideMargins margins) {
  std::vector<RowScroll> scrolls;
  // A frame one column wide has no band that side margins can hold (they take two columns at
  // least): on a wider terminal with them, its scroll would move what lies past the frame.
  if (next.rows < 2 || next.columns < 2) return scrolls;
  const std::vector<int>& changed_rows = matches.changed_rows();
  for (const int step : {-1, 1}) {
    const RowMove move(matches, shown, next, step);
    if (move.MovesAWholeRow(changed_rows)) {
      if (const auto full = BandBetween(move, 0, next.columns - 1)) scrolls.push_back(*full);
    }
    if (margins == SideMargins::kNone) continue;
    const auto moved = MovedColumns(move, changed_rows);
    // Margins take two columns at least.
    if (!moved || moved->first == moved->second ||
        (moved->first == 0 && moved->second == next.columns - 1)) {
      continue;
    }
    if (const auto narrow = BandBetween(move, moved->first, moved->second)) {
      scrolls.push_back(*narrow);
    }
  }
  return scrolls;
}

void ApplyRowScroll(Frame& frame, const RowScroll& scroll, const TerminalCell& fill) {
  const auto cell = [&frame](int column, int row) {
    return frame.cells.begin() + static_cast<long>(row) * frame.columns + column;
  };
  const int width = scroll.right - scroll.left + 1;
  if (scroll.direction == RowScroll::Direction::kUp) {
    for (int row = scroll.top; row < scroll.bottom; ++row) {
      std::copy_n(cell(scroll.left, row + 1), width, cell(scroll.left, row));
    }
  } else {
    for (int row = scroll.bottom; row > scroll.top; --row) {
      std::copy_n(cell(scroll.left, row - 1), width, cell(scroll.left, row));
    }
  }
  std::fill_n(cell(scroll.left, scroll.VacatedRow()), width, fill);
}

}  // namespace host
