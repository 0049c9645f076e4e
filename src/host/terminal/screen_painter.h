#pragma once

#include <optional>
#include <string>
#include <utility>

#include "host/terminal/frame.h"
#include "host/terminal/scroll_finder.h"

namespace host {

// Turns frames into the bytes that bring the terminal from the last frame to the next: rows
// that moved up or down a row inside a band scrolled by the terminal itself (inside left and
// right margins too, where the terminal has them), then only the
// cells that still differ, each run reached with one cursor move, blank runs erased rather than
// written where that is shorter, the pen set only when it changes, and the cursor's position,
// shape and visibility at the end.
//
// Erasing and scrolling rely on the terminal filling erased and vacated cells with the
// background colour of its pen (as xterm, tmux, VTE, kitty and the Linux console do); they are
// used only where the pen is plain colours, never in the monochrome renditions, whose reverse and
// underline erased cells would not show.
class ScreenPainter {
 public:
  // How the terminal is told the cursor's shape: DECSCUSR (CSI n SP q) in terminal emulators;
  // the Linux console has its own CSI ? n c, and would show DECSCUSR's final byte as text.
  enum class CursorShapes : uint8_t { kDecscusr, kLinuxConsole };

  explicit ScreenPainter(CursorShapes shapes = CursorShapes::kDecscusr) : shapes_(shapes) {}

  // The bytes to write; empty when the terminal already shows `frame`.
  std::string Paint(Frame frame);

  // Whether the terminal takes left and right margins: then a scroll may leave the columns at
  // its sides alone. The terminal's mode for them (DECLRMM) is set with the first such scroll,
  // so that a program that never needs them never waits for it; kNone forgets that it was set.
  void SetSideMargins(SideMargins margins) {
    side_margins_ = margins;
    if (margins == SideMargins::kNone) side_margins_set_ = false;
  }
  // Whether the painter has set the terminal's mode for left and right margins.
  bool side_margins_set() const { return side_margins_set_; }

  // The terminal's contents are no longer known (it was just taken, resized or given back):
  // the next frame clears it and is written whole.
  void Forget();

 private:
  void Clear(const Frame& frame, std::string& out);
  void ScrollRows(const Frame& frame, std::string& out);
  void Scroll(const RowScroll& scroll, const TerminalCell& blank, const Frame& frame,
              std::string& out);
  size_t CellBytesAfter(const RowScroll* scroll, const TerminalCell& blank,
                        const Frame& frame) const;
  void PaintCells(const Frame& frame, std::string& out);
  int PaintRun(const Frame& frame, int row, int first, int end, std::string& out);
  void PaintCursor(const TerminalCursor& cursor, std::string& out);
  std::string_view CursorShapeSequence(bool underline) const;
  void MoveTo(int row, int column, std::string& out);
  void SetPen(const Pen& pen, const ColourSettings& colours, std::string& out);
  bool Changed(const Frame& frame, int column, int row) const;
  // Whether the terminal already shows row `row` of `frame` cell for cell.
  bool RowShown(const Frame& frame, int row) const;

  CursorShapes shapes_;
  SideMargins side_margins_ = SideMargins::kNone;
  bool side_margins_set_ = false;
  std::optional<Frame> shown_;  // nil while any cell of the terminal is unknown
  std::optional<Pen> pen_;
  std::optional<TerminalCursor> cursor_shown_;
  // The scroll region (DECSTBM) left set by the last scroll, first and last row; nil for the
  // whole screen. Text, erases and cursor moves do not heed it; it is reset before a clear, and
  // the host resets it as it gives the terminal back.
  std::optional<std::pair<int, int>> scroll_region_;
  int cursor_row_ = -1;  // where the terminal's cursor is after the last write; -1 unknown
  int cursor_column_ = -1;
};

}  // namespace host
