#include "host/terminal/screen_painter.h"

namespace host {

namespace {

constexpr std::string_view kBeginUpdate = "\x1b[?2026h";  // synchronised output: no tearing
constexpr std::string_view kEndUpdate = "\x1b[?2026l";
constexpr std::string_view kClear = "\x1b[0m\x1b[2J";

int Digits(int value) {
  return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// The length of CursorMove(row, column), without building it.
int CursorMoveLength(int row, int column) {
  return 3 + Digits(row + 1) + (column != 0 ? 1 + Digits(column + 1) : 0);
}

std::string CursorMove(int row, int column) {
  std::string move = "\x1b[" + std::to_string(row + 1);
  if (column != 0) move += ';' + std::to_string(column + 1);
  return move + 'H';
}

// A cell that costs one byte to write again without a change of pen.
bool IsAsciiInPen(const TerminalCell& cell, const Pen& pen) {
  return cell.pen() == pen && cell.text().size() == 1;
}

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
      // The run goes on over unchanged cells in the same pen where writing them again takes
      // fewer bytes than a cursor move past them.
      int end = column + 1;
      int gap = 0;
      for (int next = end; next < frame.columns; ++next) {
        if (Changed(frame, next, row)) {
          if (gap > 0 && gap >= CursorMoveLength(row, next)) break;
          end = next + 1;
          gap = 0;
        } else if (IsAsciiInPen(frame.At(next, row), frame.At(end - 1, row).pen())) {
          ++gap;
        } else {
          break;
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
  out += CursorMove(row, column);
  cursor_row_ = row;
  cursor_column_ = column;
}

// DECSCUSR 1 and 3 are a blinking block and underline, as the PC's cursor blinks; the Linux
// console's 6 and 2 are its block and underline.
std::string_view ScreenPainter::CursorShapeSequence(bool underline) const {
  if (shapes_ == CursorShapes::kLinuxConsole) return underline ? "\x1b[?2c" : "\x1b[?6c";
  return underline ? "\x1b[3 q" : "\x1b[1 q";
}

void ScreenPainter::PaintCursor(const TerminalCursor& cursor, std::string& out) {
  const bool was_visible = cursor_shown_ && cursor_shown_->visible;
  if (cursor.visible) {
    MoveTo(cursor.row, cursor.column, out);
    if (!cursor_shown_ || cursor_shown_->underline != cursor.underline || !was_visible) {
      out += CursorShapeSequence(cursor.underline);
    }
  }
  if (!cursor_shown_ || was_visible != cursor.visible) {
    out += cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
  }
  cursor_shown_ = cursor;
}

}  // namespace host
