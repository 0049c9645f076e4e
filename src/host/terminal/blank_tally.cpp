#include "host/terminal/blank_tally.h"

#include <algorithm>

namespace host {

// Blanks come in runs of one pen: the pen of the last one is tried first.
BlankTally::RowCount BlankTally::Count(const Frame& frame, int row) {
  RowCount counted;
  counted.known = true;
  const TerminalCell* cells = &frame.At(0, row);
  size_t last = 0;
  for (int column = 0; column < frame.columns; ++column) {
    if (!IsBlank(cells[column])) continue;
    const uint16_t pen = PenNumber(cells[column].pen());
    if (counted.pens == 0 || counted.pen[last] != pen) {
      last = static_cast<size_t>(
          std::find(counted.pen.begin(), counted.pen.begin() + counted.pens, pen) -
          counted.pen.begin());
      if (last == RowCount::kMostPens) {
        counted.known = false;
        return counted;
      }
      if (last == counted.pens) counted.pen[counted.pens++] = pen;
    }
    ++counted.count[last];
  }
  return counted;
}

// The count of the shown row that stands where `row` of the next frame is, or a row away, where
// the two are the same.
const BlankTally::RowCount* BlankTally::Kept(int row, const RowMatches& matches) const {
  const int rows = static_cast<int>(shown_.size());
  for (const int shown_row : {row, row - 1, row + 1}) {
    if (shown_row < 0 || shown_row >= rows || !shown_[static_cast<size_t>(shown_row)].known) {
      continue;
    }
    if (matches.Known(row, shown_row).value_or(false))
      return &shown_[static_cast<size_t>(shown_row)];
  }
  return nullptr;
}

std::optional<Pen> BlankTally::CommonPen(const Frame& next, const RowMatches* matches) {
  if (next_counted_) return next_pen_;
  if (matches == nullptr || static_cast<int>(shown_.size()) != next.rows) shown_.clear();
  next_.resize(static_cast<size_t>(next.rows));
  for (int row = 0; row < next.rows; ++row) {
    const RowCount* kept = matches != nullptr ? Kept(row, *matches) : nullptr;
    RowCount& count = next_[static_cast<size_t>(row)];
    count = kept != nullptr ? *kept : Count(next, row);
    if (!count.known) {
      AddRow(next, row);
      continue;
    }
    for (size_t i = 0; i < count.pens; ++i) Add(count.pen[i], count.count[i]);
  }
  next_pen_ = MostCounted();
  next_counted_ = true;
  return next_pen_;
}

void BlankTally::Add(uint16_t pen, int count) {
  if (totals_[pen] == 0) counted_pens_.push_back(pen);
  totals_[pen] += count;
}

void BlankTally::AddRow(const Frame& frame, int row) {
  const TerminalCell* cells = &frame.At(0, row);
  for (int column = 0; column < frame.columns; ++column) {
    if (IsBlank(cells[column])) Add(PenNumber(cells[column].pen()), 1);
  }
}

// Of the pens counted, the one with most blanks, the lowest key first; the totals are left at
// zero for the next frame.
std::optional<Pen> BlankTally::MostCounted() {
  std::optional<uint16_t> most;
  for (const uint16_t pen : counted_pens_) {
    if (!most || totals_[pen] > totals_[*most] || (totals_[pen] == totals_[*most] && pen < *most)) {
      most = pen;
    }
  }
  for (const uint16_t pen : counted_pens_) totals_[pen] = 0;
  counted_pens_.clear();
  if (!most) return std::nullopt;
  return Pen{static_cast<uint8_t>(*most / 2), (*most & 1) != 0};
}

void BlankTally::Keep(const Frame& frame, std::span<const int> changed_rows) {
  if (next_counted_) {
    shown_.swap(next_);
  } else if (static_cast<int>(shown_.size()) != frame.rows) {
    shown_.assign(static_cast<size_t>(frame.rows), RowCount{});
  } else {
    for (const int row : changed_rows) shown_[static_cast<size_t>(row)].known = false;
  }
  next_counted_ = false;
}

void BlankTally::Forget() {
  shown_.clear();
  next_counted_ = false;
}

}  // namespace host
