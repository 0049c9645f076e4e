#include "host/terminal/scroll_finder.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace host {

namespace {

int RowDifference(const Frame& a, int row_a, const Frame& b, int row_b) {
  int differing = 0;
  for (int column = 0; column < a.columns; ++column) {
    if (!(a.At(column, row_a) == b.At(column, row_b))) ++differing;
  }
  return differing;
}

int BlankRowDifference(const Frame& frame, int row, const TerminalCell& blank) {
  int differing = 0;
  for (int column = 0; column < frame.columns; ++column) {
    if (!(frame.At(column, row) == blank)) ++differing;
  }
  return differing;
}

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

// The cells saved by moving the rows of `shown` by `step` (-1 up, +1 down) before painting, and
// the band that saves them.
std::optional<std::pair<RowScroll, int>> BestScroll(const Frame& shown, const Frame& next,
                                                    const TerminalCell& blank, int step) {
  // Row r of `next` compared where it stands and where the scroll brings row r - step from.
  const int first = step < 0 ? 0 : 1;
  std::vector<int> gains;
  for (int row = first; row < next.rows - 1 + first; ++row) {
    gains.push_back(RowDifference(next, row, shown, row) -
                    RowDifference(next, row, shown, row - step));
  }
  const Stretch stretch = BestStretch(gains, first);
  if (stretch.sum <= 0) return std::nullopt;
  RowScroll scroll;
  if (step < 0) {
    scroll = {stretch.first, stretch.last + 1, RowScroll::Direction::kUp};
  } else {
    scroll = {stretch.first - 1, stretch.last, RowScroll::Direction::kDown};
  }
  const int vacated = scroll.VacatedRow();
  const int lost =
      BlankRowDifference(next, vacated, blank) - RowDifference(next, vacated, shown, vacated);
  return std::pair{scroll, stretch.sum - lost};
}

}  // namespace

std::optional<RowScroll> FindRowScroll(const Frame& shown, const Frame& next,
                                       const TerminalCell& blank, int least_gain) {
  if (next.rows < 2) return std::nullopt;
  std::optional<RowScroll> chosen;
  int chosen_gain = least_gain;
  for (const int step : {-1, 1}) {
    const auto found = BestScroll(shown, next, blank, step);
    if (found && found->second > chosen_gain) {
      chosen = found->first;
      chosen_gain = found->second;
    }
  }
  return chosen;
}

void ApplyRowScroll(Frame& frame, const RowScroll& scroll, const TerminalCell& blank) {
  const auto row_begin = [&frame](int row) {
    return frame.cells.begin() + static_cast<long>(row) * frame.columns;
  };
  if (scroll.direction == RowScroll::Direction::kUp) {
    std::copy(row_begin(scroll.top + 1), row_begin(scroll.bottom + 1), row_begin(scroll.top));
  } else {
    std::copy_backward(row_begin(scroll.top), row_begin(scroll.bottom),
                       row_begin(scroll.bottom + 1));
  }
  const int vacated = scroll.VacatedRow();
  std::fill(row_begin(vacated), row_begin(vacated + 1), blank);
}

}  // namespace host
