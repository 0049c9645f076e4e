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

// The cells saved, cell by cell, by moving the rows of `shown` by `step` (-1 up, +1 down)
// before painting: row r of `next` compared where it stands and where the scroll brings row
// r - step from. And, for each row as the vacated one, the cells lost by blanking it, summed
// from the row's start.
class ScrollGains {
 public:
  ScrollGains(const Frame& shown, const Frame& next, const TerminalCell& blank, int step)
      : columns_(next.columns), first_row_(step < 0 ? 0 : 1) {
    for (int row = first_row_; row < next.rows - 1 + first_row_; ++row) {
      for (int column = 0; column < columns_; ++column) {
        const TerminalCell& cell = next.At(column, row);
        moved_.push_back(!(cell == shown.At(column, row)) -
                         !(cell == shown.At(column, row - step)));
      }
    }
    for (int row = 0; row < next.rows; ++row) {
      int sum = 0;
      blanked_.push_back(0);
      for (int column = 0; column < columns_; ++column) {
        const TerminalCell& cell = next.At(column, row);
        sum += !(cell == blank) - !(cell == shown.At(column, row));
        blanked_.push_back(sum);
      }
    }
  }

  int first_row() const { return first_row_; }
  int rows() const { return static_cast<int>(moved_.size()) / columns_; }
  int Moved(int index, int column) const {
    return moved_[static_cast<size_t>(index * columns_ + column)];
  }
  // The cells lost by blanking columns [left, right] of `row`.
  int Blanked(int row, int left, int right) const {
    const auto start = static_cast<size_t>(row * (columns_ + 1));
    return blanked_[start + static_cast<size_t>(right) + 1] -
           blanked_[start + static_cast<size_t>(left)];
  }

 private:
  int columns_;
  int first_row_;
  std::vector<int> moved_;    // by row index from first_row_, then column
  std::vector<int> blanked_;  // by row, then column + 1; 0 in front of each row
};

// The band between columns `left` and `right` that saves the most cells, if one saves any.
std::optional<RowScroll> BandBetween(const ScrollGains& gains, int step, int left, int right) {
  std::vector<int> row_gains(static_cast<size_t>(gains.rows()), 0);
  for (int i = 0; i < gains.rows(); ++i) {
    for (int column = left; column <= right; ++column) {
      row_gains[static_cast<size_t>(i)] += gains.Moved(i, column);
    }
  }
  const Stretch stretch = BestStretch(row_gains, gains.first_row());
  if (stretch.sum <= 0) return std::nullopt;
  RowScroll scroll;
  if (step < 0) {
    scroll = {stretch.first, stretch.last + 1, left, right, RowScroll::Direction::kUp};
  } else {
    scroll = {stretch.first - 1, stretch.last, left, right, RowScroll::Direction::kDown};
  }
  if (stretch.sum <= gains.Blanked(scroll.VacatedRow(), left, right)) return std::nullopt;
  return scroll;
}

// The columns a window's moved interior takes: the rows that gain most from moving, each by
// its best run of columns, and over those rows the run of columns that gains most.
std::optional<std::pair<int, int>> MovedColumns(const ScrollGains& gains, int columns) {
  std::vector<int> row_best;
  for (int i = 0; i < gains.rows(); ++i) {
    std::vector<int> cells;
    for (int column = 0; column < columns; ++column) cells.push_back(gains.Moved(i, column));
    row_best.push_back(BestStretch(cells, 0).sum);
  }
  const Stretch rows = BestStretch(row_best, 0);
  if (rows.sum <= 0) return std::nullopt;
  std::vector<int> column_sums(static_cast<size_t>(columns), 0);
  for (int i = rows.first; i <= rows.last; ++i) {
    for (int column = 0; column < columns; ++column) {
      column_sums[static_cast<size_t>(column)] += gains.Moved(i, column);
    }
  }
  const Stretch band = BestStretch(column_sums, 0);
  if (band.sum <= 0) return std::nullopt;
  return std::pair{band.first, band.last};
}

}  // namespace

std::vector<RowScroll> FindRowScrolls(const Frame& shown, const Frame& next,
                                      const TerminalCell& blank, SideMargins margins) {
  std::vector<RowScroll> scrolls;
  if (next.rows < 2) return scrolls;
  for (const int step : {-1, 1}) {
    const ScrollGains gains(shown, next, blank, step);
    if (const auto full = BandBetween(gains, step, 0, next.columns - 1)) scrolls.push_back(*full);
    if (margins == SideMargins::kNone) continue;
    const auto moved = MovedColumns(gains, next.columns);
    if (!moved || (moved->first == 0 && moved->second == next.columns - 1)) continue;
    if (const auto narrow = BandBetween(gains, step, moved->first, moved->second)) {
      scrolls.push_back(*narrow);
    }
  }
  return scrolls;
}

void ApplyRowScroll(Frame& frame, const RowScroll& scroll, const TerminalCell& blank) {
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
  std::fill_n(cell(scroll.left, scroll.VacatedRow()), width, blank);
}

}  // namespace host
