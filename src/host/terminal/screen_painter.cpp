#include "host/terminal/screen_painter.h"

namespace host {

namespace {

constexpr std::string_view kBeginUpdate = "\x1b[?2026h";  // synchronised output: no tearing
constexpr std::string_view kEndUpdate = "\x1b[?2026l";
constexpr std::string_view kClear = "\x1b[0m\x1b[2J";

// Unchanged cells this short between two changed ones are written again rather than skipped
// with a cursor move, which takes at least as many bytes.
constexpr int kLongestRewrittenGap = 3;

bool SameShape(const Frame& a, const Frame& b) {
  return a.columns == b.columns && a.rows == b.rows && a.colours == b.colours;
}

}  // namespace

void ScreenPainter::Forget() {
  shown_.reset();
  pen_.reset();
  cursor_shown_.reset();
  cursor_row_ = cursor_column_ = -1;
}

std::string ScreenPainter::Paint(const Frame& frame) {
  std::string out;
  if (!shown_ || !SameShape(*shown_, frame)) {
    Forget();
    out += kClear;
  }
  PaintCells(frame, out);
  PaintCursor(frame.cursor, out);
  shown_ = frame;
  if (out.empty()) return out;
  return std::string(kBeginUpdate) + out + std::string(kEndUpdate);
}

bool ScreenPainter::Changed(const Frame& frame, int column, int row) const {
  return !shown_ || !(shown_->At(column, row) == frame.At(column, row));
}

void ScreenPainter::PaintCells(const Frame& frame, std::string& out) {
  for (int row = 0; row < frame.rows; ++row) {
    int column = 0;
    while (column < frame.columns) {
      if (!Changed(frame, column, row)) {
        ++column;
        continue;
      }
      // Extend the run over short gaps of unchanged cells.
      int end = column + 1;
      int gap = 0;
      for (int next = end; next < frame.columns && gap <= kLongestRewrittenGap; ++next) {
        if (Changed(frame, next, row)) {
          end = next + 1;
          gap = 0;
        } else {
          ++gap;
        }
      }
      PaintRun(frame, row, column, end, out);
      column = end;
    }
  }
}

void ScreenPainter::PaintRun(const Frame& frame, int row, int first, int end, std::string& out) {
  MoveTo(row, first, out);
  for (int column = first; column < end; ++column) {
    const TerminalCell& cell = frame.At(column, row);
    if (!pen_ || !(*pen_ == cell.pen())) {
      out += SgrFor(cell.pen(), frame.colours);
      pen_ = cell.pen();
    }
    out += cell.text();
  }
  // After the last column the terminal holds its cursor in a pending wrap: not a place to
  // continue from.
  cursor_row_ = row;
  cursor_column_ = end < frame.columns ? end : -1;
}

void ScreenPainter::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  out += "\x1b[" + std::to_string(row + 1);
  if (column != 0) out += ';' + std::to_string(column + 1);
  out += 'H';
  cursor_row_ = row;
  cursor_column_ = column;
}

void ScreenPainter::PaintCursor(const TerminalCursor& cursor, std::string& out) {
  const bool was_visible = cursor_shown_ && cursor_shown_->visible;
  if (cursor.visible) {
    MoveTo(cursor.row, cursor.column, out);
    // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC's cursor blinks.
    if (!cursor_shown_ || cursor_shown_->underline != cursor.underline || !was_visible) {
      out += cursor.underline ? "\x1b[3 q" : "\x1b[1 q";
    }
  }
  if (!cursor_shown_ || was_visible != cursor.visible) {
    out += cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
  }
  cursor_shown_ = cursor;
}

}  // namespace host
