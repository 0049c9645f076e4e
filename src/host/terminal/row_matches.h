#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/terminal/frame.h"

namespace host {

// Which rows of the next frame are, cell for cell, rows of the shown one: in their own place, or
// one row up or down, as a scroll of a row brings them. Each pair of rows is compared once, as
// bytes (which stops at the first difference), however often the scroll search, the trials and
// the count of blanks ask: a present compares each row about once, not once for each question.
class RowMatches {
 public:
  // Compares each row of `next` with the row in its place in `shown`, only in its span of
  // `changes` where given (how `next` differs from `shown`). Both frames have the same size and
  // stay as they are while the matches are asked.
  void Compare(const Frame& shown, const Frame& next, const FrameChanges* changes = nullptr);

  // The rows that differ in their place, top to bottom.
  const std::vector<int>& changed_rows() const { return changed_rows_; }

  // Whether row `row` of the next frame is row `shown_row` of the shown one, a row that lies at
  // most one row away. Asked for every row, often more than once: the answer kept is looked up
  // in place.
  bool Same(int row, int shown_row) {
    int8_t& answer = answers_[static_cast<size_t>(row)][Slot(row, shown_row)];
    if (answer == kUnknown) answer = Compared(row, shown_row);
    return answer == 1;
  }
  // The same where the rows were compared already.
  std::optional<bool> Known(int row, int shown_row) const {
    const int8_t answer = answers_[static_cast<size_t>(row)][Slot(row, shown_row)];
    if (answer == kUnknown) return std::nullopt;
    return answer == 1;
  }

 private:
  int8_t Compared(int row, int shown_row) const;

  static constexpr int8_t kUnknown = -1;
  // Where the answer for the two rows is kept in their row's answers.
  static size_t Slot(int row, int shown_row) { return static_cast<size_t>(shown_row - row + 1); }

  const Frame* shown_ = nullptr;
  const Frame* next_ = nullptr;
  std::vector<int> changed_rows_;
  // For each row: whether it is the shown row above it, the one in its place and the one below
  // it, 1 or 0, kUnknown until compared.
  std::vector<std::array<int8_t, 3>> answers_;
};

}  // namespace host
