// The painter's column shifts: a change that moves cells a column sideways, as a window's text
// scrolled by a column, made by the terminal where that takes fewer bytes.

#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/screen_painter.h"

namespace host {

namespace {

// DECDC and DECIC: the columns from the cursor's to the right margin move one left or right in
// every row of the scroll region; the cursor stays.
constexpr std::string_view kDeleteColumn = "\x1b['~";
constexpr std::string_view kInsertColumn = "\x1b['}";
// DCH and ICH: the characters from the cursor to the row's end move one left or right; the
// cursor stays.
constexpr std::string_view kDeleteCharacter = "\x1b[P";
constexpr std::string_view kInsertCharacter = "\x1b[@";

}  // namespace

// Inside margins over the whole rectangle where the terminal has them; else row by row, each
// row shifted only where that pays.
void ScreenPainter::ShiftColumns(const Frame& frame, std::string& out) {
  const auto shift = FindColumnShift(*shown_, frame, changed_rows_);
  if (!shift) return;
  const TerminalCell blank = BlankOf(frame);
  // A scroll region and margins take two rows and two columns at least.
  if (side_margins_ == SideMargins::kAvailable && shift->bottom > shift->top &&
      shift->right > shift->left) {
    ShiftInMargins(*shift, blank, frame, out);
  } else {
    ShiftRowByRow(*shift, blank, frame, out);
  }
}

void ScreenPainter::ShiftInMargins(const ColumnShift& shift, const TerminalCell& blank,
                                   const Frame& frame, std::string& out) {
  Frame moved = ShownBand(shift.top, shift.bottom);
  for (int row = 0; row < moved.rows; ++row) {
    ApplyColumnShift(moved, shift, row, MovedInFill(blank));
  }
  const auto sequence = [&](std::string& bytes) {
    SetPen(blank.pen(), frame.colours, bytes);
    SetMargins(shift.top, shift.bottom, shift.left, shift.right, /*whole_rows=*/false, bytes);
    MoveTo(shift.top, shift.left, bytes);
    bytes += shift.direction == ColumnShift::Direction::kLeft ? kDeleteColumn : kInsertColumn;
    ResetSideMargins(bytes);
  };
  const size_t with =
      TrialBytes(sequence, &moved, shift.top, frame, shift.top, shift.bottom, std::string::npos);
  if (TrialBytes(nullptr, nullptr, 0, frame, shift.top, shift.bottom, with) <= with) return;
  sequence(out);
  for (int row = shift.top; row <= shift.bottom; ++row) {
    ApplyColumnShift(*shown_, shift, row, MovedInFill(blank));
  }
  FindChangedRows(frame);
}

// A left shift deletes the character at the rectangle's left column and inserts a blank at its
// right one, a right shift the other way round: the cells right of the rectangle, which the
// deletion moved, are back in place after the insertion. Where the terminal's inserted blank
// is not known, the cell is written at once, the cursor being there.
void ScreenPainter::ShiftRowSequence(const ColumnShift& shift, int row, const TerminalCell& blank,
                                     const Frame& frame, std::string& out) {
  const bool left = shift.direction == ColumnShift::Direction::kLeft;
  SetPen(blank.pen(), frame.colours, out);
  MoveTo(row, left ? shift.left : shift.right, out);
  out += kDeleteCharacter;
  MoveTo(row, shift.VacatedColumn(), out);
  out += kInsertCharacter;
  if (moved_in_ == MovedInCells::kUnknown) {
    PaintRun(frame, row, shift.VacatedColumn(), shift.VacatedColumn() + 1, out);
  }
}

// The cell a row's shift leaves in its vacated column.
const TerminalCell& ScreenPainter::ShiftedInCell(const ColumnShift& shift, int row,
                                                 const TerminalCell& blank,
                                                 const Frame& frame) const {
  return moved_in_ == MovedInCells::kUnknown ? frame.At(shift.VacatedColumn(), row) : blank;
}

void ScreenPainter::ShiftRowByRow(const ColumnShift& shift, const TerminalCell& blank,
                                  const Frame& frame, std::string& out) {
  std::vector<int> paying;
  for (int row = shift.top; row <= shift.bottom; ++row) {
    Frame moved = ShownBand(row, row);
    ApplyColumnShift(moved, shift, 0, ShiftedInCell(shift, row, blank, frame));
    const auto sequence = [&](std::string& bytes) {
      ShiftRowSequence(shift, row, blank, frame, bytes);
    };
    const size_t with = TrialBytes(sequence, &moved, row, frame, row, row, std::string::npos);
    // Each changed cell that is not a blank takes a byte at least to write.
    if (ChangedTextCells(frame, row) > with ||
        TrialBytes(nullptr, nullptr, 0, frame, row, row, with) > with) {
      paying.push_back(row);
    }
  }
  for (const int row : paying) {
    ShiftRowSequence(shift, row, blank, frame, out);
    ApplyColumnShift(*shown_, shift, row, ShiftedInCell(shift, row, blank, frame));
  }
  if (!paying.empty()) FindChangedRows(frame);
}

}  // namespace host
