/*
 * Compare settles the rows in their own place at once; pairs one row apart stay unknown until
 * first asked.
 */
#include "host/terminal/row_matches.h"

namespace host {

void RowMatches::Compare(const Frame& shown, const Frame& next, const FrameChanges* changes) {
  shown_ = &shown;
  next_ = &next;
  changed_rows_ = DifferingRows(shown, next, changes);
  // The middle slot starts as a match, and the changed rows are then set to 0.
  answers_.assign(static_cast<size_t>(next.rows), {kUnknown, 1, kUnknown});
  for (const int row : changed_rows_) answers_[static_cast<size_t>(row)][Slot(row, row)] = 0;
}

int8_t RowMatches::Compared(int row, int shown_row) const {
  return SameCells(&shown_->At(0, shown_row), &next_->At(0, row), next_->columns) ? 1 : 0;
}

}  // namespace host
