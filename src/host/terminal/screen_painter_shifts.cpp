// The painter's column shifts: a change that moves cells a column sideways, as a window's text
// scrolled by a column, made by the terminal where that takes fewer bytes.

#include <algorithm>
#include <functional>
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
// cursor stays. The blank ICH brings in takes the pen's background in every terminal the host
// knows, while the cell DCH leaves at the row's end may be left in a terminal's own default.
constexpr std::string_view kDeleteCharacter = "\x1b[P";
constexpr std::string_view kInsertCharacter = "\x1b[@";
// The host's raw mode leaves line feeds as they are: one row down in the same column, a scroll
// only at the scroll region's foot.
constexpr char kLineFeed = '\n';
constexpr char kBackspace = '\b';
// DECSTBM reset: the whole screen is the scroll region, and the cursor goes home.
constexpr std::string_view kWholeScreenRegion = "\x1b[r";

}  // namespace

// The ways the terminal can make the shift, each tried over the shift's rows, the one that
// takes fewest bytes kept if that is fewer than writing the rows without it.
void ScreenPainter::ShiftColumns(const Frame& frame, std::string& out) {
  const auto shift =
      FindColumnShift(*shown_, frame, changed_rows_, ChangesSince(frame, shown_number_));
  if (!shift) return;
  const TerminalCell blank = BlankOf(frame);
  std::vector<ShiftWay> ways;
  // A scroll region and margins take two rows and two columns at least.
  if (side_margins_ == SideMargins::kAvailable && shift->bottom > shift->top &&
      shift->right > shift->left) {
    ways.push_back(ShiftInMargins(*shift, blank, frame));
  }
  const std::vector<int> rows = RowsWorthShifting(*shift, blank, frame);
  if (!rows.empty()) ways.push_back(ShiftInPasses(*shift, rows, blank, frame));
  // Each trial stops once it costs more than the fewest so far: the rows written without a
  // shift, which cost the most, come last.
  const ShiftWay* chosen = nullptr;
  size_t fewest = std::string::npos;
  for (const ShiftWay& way : ways) {
    const size_t bytes =
        TrialBytes(way.sequence, &way.moved, shift->top, frame, shift->top, shift->bottom, fewest);
    if (bytes < fewest) chosen = &way, fewest = bytes;
  }
  if (chosen == nullptr ||
      TrialBytes(nullptr, nullptr, 0, frame, shift->top, shift->bottom, fewest) <= fewest) {
    return;
  }
  chosen->sequence(out);
  std::copy(chosen->moved.cells.begin(), chosen->moved.cells.end(),
            shown_->cells.begin() + static_cast<ptrdiff_t>(shift->top) * frame.columns);
  shown_number_ = 0;
  FindChangedRows(frame);
}

// The column is deleted or inserted in every row of the rectangle at once.
ScreenPainter::ShiftWay ScreenPainter::ShiftInMargins(const ColumnShift& shift,
                                                      const TerminalCell& blank,
                                                      const Frame& frame) {
  ShiftWay way{{}, ShownBand(shift.top, shift.bottom)};
  for (int row = 0; row < way.moved.rows; ++row) {
    ApplyColumnShift(way.moved, shift, row, MovedInFill(blank));
  }
  way.sequence = [this, shift, blank, &frame](std::string& bytes) {
    SetPen(blank.pen(), frame.colours, bytes);
    SetMargins(shift.top, shift.bottom, shift.left, shift.right, /*whole_rows=*/false, bytes);
    MoveTo(shift.top, shift.left, bytes);
    bytes += shift.direction == ColumnShift::Direction::kLeft ? kDeleteColumn : kInsertColumn;
    ResetSideMargins(bytes);
  };
  return way;
}

// Whether the cell the shift brings into `row` is written as the insertion is made, the cursor
// being there: where it is not the blank the insertion leaves, and the cursor can step back
// from the cell after it.
bool ScreenPainter::WrittenAsInserted(const ColumnShift& shift, int row, const TerminalCell& blank,
                                      const Frame& frame) {
  const int column = shift.VacatedColumn();
  return column + 1 < frame.columns && !(frame.At(column, row) == blank);
}

// Row `row` of `band`, whose first row is `band_top`, as the passes leave it.
void ScreenPainter::ApplyPasses(const ColumnShift& shift, int row, const TerminalCell& blank,
                                const Frame& frame, Frame& band, int band_top) {
  ApplyColumnShift(band, shift, row - band_top, blank);
  if (WrittenAsInserted(shift, row, blank, frame)) {
    const int column = shift.VacatedColumn();
    band.cells[static_cast<size_t>((row - band_top) * band.columns + column)] =
        frame.At(column, row);
  }
}

// A row is shifted where its own share of the passes and what is left to write after them
// take fewer bytes than writing it as it is.
std::vector<int> ScreenPainter::RowsWorthShifting(const ColumnShift& shift,
                                                  const TerminalCell& blank, const Frame& frame) {
  std::vector<int> rows;
  Frame moved = ShownBand(shift.top, shift.top);
  for (int row = shift.top; row <= shift.bottom; ++row) {
    std::copy_n(&shown_->At(0, row), frame.columns, moved.cells.begin());
    ApplyPasses(shift, row, blank, frame, moved, row);
    size_t share = 2 * sizeof kLineFeed + kDeleteCharacter.size() + kInsertCharacter.size();
    if (WrittenAsInserted(shift, row, blank, frame)) {
      share += frame.At(shift.VacatedColumn(), row).text_size() + sizeof kBackspace;
    }
    const size_t with =
        share + TrialBytes(nullptr, &moved, row, frame, row, row, std::string::npos);
    // Each changed cell that is not a blank takes a byte at least to write.
    if (ChangedTextCells(frame, row, with) > with ||
        TrialBytes(nullptr, nullptr, 0, frame, row, row, with) > with) {
      rows.push_back(row);
    }
  }
  return rows;
}

// Two passes down the rows, each row reached from the one above by line feeds: the first
// deletes a character at the column the cells move into, moving the rest of the row with them,
// the second inserts a blank at the column they leave, which puts the cells beyond the
// rectangle back in place and pushes out what the deletion left at the row's end. A cell that
// is not the blank is written as soon as its blank is inserted.
ScreenPainter::ShiftWay ScreenPainter::ShiftInPasses(const ColumnShift& shift,
                                                     const std::vector<int>& rows,
                                                     const TerminalCell& blank,
                                                     const Frame& frame) {
  ShiftWay way{{}, ShownBand(shift.top, shift.bottom)};
  for (const int row : rows) ApplyPasses(shift, row, blank, frame, way.moved, shift.top);
  way.sequence = [this, shift, rows, blank, &frame](std::string& bytes) {
    RegionAround(rows.front(), rows.back(), bytes);
    const int deleted = shift.direction == ColumnShift::Direction::kLeft ? shift.left : shift.right;
    MoveTo(rows.front(), deleted, bytes);
    for (const int row : rows) {
      MoveDown(row, bytes);
      bytes += kDeleteCharacter;
    }
    MoveTo(rows.front(), shift.VacatedColumn(), bytes);
    for (const int row : rows) {
      MoveDown(row, bytes);
      InsertShiftedIn(shift, row, blank, frame, row == rows.back(), bytes);
    }
  };
  return way;
}

void ScreenPainter::InsertShiftedIn(const ColumnShift& shift, int row, const TerminalCell& blank,
                                    const Frame& frame, bool last, std::string& out) {
  if (!WrittenAsInserted(shift, row, blank, frame)) {
    SetPen(blank.pen(), frame.colours, out);
    out += kInsertCharacter;
    return;
  }
  // The blank is written over at once: it may take any pen.
  out += kInsertCharacter;
  const TerminalCell& cell = frame.At(shift.VacatedColumn(), row);
  SetPen(cell.pen(), frame.colours, out);
  out += cell.text();
  state_.cursor_column = shift.VacatedColumn() + 1;
  if (last) return;
  out += kBackspace;
  state_.cursor_column = shift.VacatedColumn();
}

// Some terminals (libvterm) delete and insert characters only inside the scroll region: one
// that a scroll left around other rows is reset. Then no line feed between the rows is at the
// region's foot, where it would scroll.
void ScreenPainter::RegionAround(int top, int bottom, std::string& out) {
  if (!state_.scroll_region ||
      (state_.scroll_region->first <= top && state_.scroll_region->second >= bottom)) {
    return;
  }
  out += kWholeScreenRegion;
  state_.scroll_region.reset();
  state_.cursor_row = state_.cursor_column = 0;
}

// Down to `row` in the cursor's column, which is known, by line feeds where they take fewer
// bytes than a cursor move, which takes four at least.
void ScreenPainter::MoveDown(int row, std::string& out) {
  constexpr int kShortestMove = 4;
  const int from = state_.cursor_row;
  if (row == from) return;
  if (from >= 0 && row > from && row - from < kShortestMove) {
    out.append(static_cast<size_t>(row - from), kLineFeed);
    state_.cursor_row = row;
    return;
  }
  const size_t start = out.size();
  MoveTo(row, state_.cursor_column, out);
  const auto feeds = static_cast<size_t>(row - from);
  if (from < 0 || row < from || feeds >= out.size() - start) return;
  out.resize(start);
  out.append(feeds, kLineFeed);
}

}  // namespace host
