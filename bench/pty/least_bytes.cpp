#include "least_bytes.h"

#include <algorithm>
#include <string>

namespace pty_bench {

namespace {

size_t Digits(int value) {
  return std::to_string(value).size();
}

// "ESC [ row ; column H", the column left out when it is the first.
size_t CursorMoveLength(int row, int column) {
  return 3 + Digits(row + 1) + (column != 0 ? 1 + Digits(column + 1) : 0);
}

// Cells that look the same: a blank shows only its background.
bool LookSame(const terminal_model::Cell& a, const terminal_model::Cell& b) {
  if (a.text != b.text) return false;
  if (a.text != " ") return a.rendition == b.rendition;
  const auto background = [](const terminal_model::Rendition& r) {
    return r.reverse ? r.foreground : r.background;
  };
  return background(a.rendition) == background(b.rendition);
}

}  // namespace

size_t LeastBytes(const terminal_model::Screen& from, const terminal_model::Screen& to) {
  size_t least = 0;
  for (int row = 0; row < to.rows(); ++row) {
    constexpr size_t kNever = size_t{1} << 40;
    // The cheapest cost so far of the row up to here, ending outside a run or inside one.
    size_t outside_run = 0, inside_run = kNever;
    for (int column = 0; column < to.columns(); ++column) {
      const auto& cell = to.At(column, row);
      const bool changed = !LookSame(from.At(column, row), cell);
      const size_t written =
          std::min(inside_run, outside_run + CursorMoveLength(row, column)) + cell.text.size();
      outside_run = changed ? kNever : std::min(outside_run, inside_run);
      inside_run = written;
    }
    least += std::min(outside_run, inside_run);
  }
  return least;
}

}  // namespace pty_bench
