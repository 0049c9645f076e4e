#pragma once

#include <optional>
#include <string>

#include "host/terminal/frame.h"

namespace host {

// Turns frames into the bytes that bring the terminal from the last frame to the next: only
// the cells that changed, each run reached with one cursor move, the pen set only when it
// changes, and the cursor's position, shape and visibility at the end.
class ScreenPainter {
 public:
  // The bytes to write; empty when the terminal already shows `frame`.
  std::string Paint(const Frame& frame);

  // The terminal's contents are no longer known (it was just taken, resized or given back):
  // the next frame clears it and is written whole.
  void Forget();

 private:
  void PaintCells(const Frame& frame, std::string& out);
  void PaintRun(const Frame& frame, int row, int first, int end, std::string& out);
  void PaintCursor(const TerminalCursor& cursor, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  bool Changed(const Frame& frame, int column, int row) const;

  std::optional<Frame> shown_;
  std::optional<Pen> pen_;
  std::optional<TerminalCursor> cursor_shown_;
  int cursor_row_ = -1;  // where the terminal's cursor is after the last write; -1 unknown
  int cursor_column_ = -1;
};

}  // namespace host
