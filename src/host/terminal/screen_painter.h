#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/terminal/blank_tally.h"
#include "host/terminal/column_shift.h"
#include "host/terminal/frame.h"
#include "host/terminal/row_matches.h"
#include "host/terminal/scroll_finder.h"

namespace host {

// Turns frames into the bytes that bring the terminal from the last frame to the next: rows
// that moved up or down a row inside a band scrolled by the terminal itself (inside left and
// right margins too, where the terminal has them), or cells that moved a column sideways
// shifted by the terminal (deleting and inserting columns inside margins, or characters in
// two passes down the rows), then only the cells that still differ, each run reached with one
// cursor move, the runs in the pen the terminal has first, blank runs erased rather than written
// where that is shorter, the pen set only when it changes, and the cursor's position, shape and
// visibility at the end.
//
// Erasing relies on the terminal filling erased cells with the background colour of its pen (as
// xterm, tmux, VTE, kitty and the Linux console do); the cells a scroll brings in are counted on
// only where the terminal is known to fill them so too. Both are used only where the pen is
// plain colours, never in the monochrome renditions, whose reverse and underline erased cells
// would not show.
class ScreenPainter {
 public:
  // How the terminal is told the cursor's shape: DECSCUSR (CSI n SP q) in terminal emulators;
  // the Linux console has its own CSI ? n c, and would show DECSCUSR's final byte as text.
  enum class CursorShapes : uint8_t { kDecscusr, kLinuxConsole };
  // What the cells show that a scroll brings in: blanks in the pen's background, as erased
  // cells (xterm, VTE, tmux, the Linux console), or something the painter cannot count on
  // (kitty shows its own default background there): then it writes them again.
  enum class MovedInCells : uint8_t { kPenBackground, kUnknown };

  explicit ScreenPainter(CursorShapes shapes = CursorShapes::kDecscusr,
                         MovedInCells moved_in = MovedInCells::kUnknown)
      : shapes_(shapes), moved_in_(moved_in) {}

  // The bytes to write; empty when the terminal already shows `frame`.
  std::string Paint(const Frame& frame);

  // The terminal's size, where it may be larger than the frames: its cells beyond them are
  // kept in the terminal's default colours. A new size forgets what the terminal shows.
  void SetTerminalSize(int columns, int rows);

  // Whether the terminal takes left and right margins: then a scroll may leave the columns at
  // its sides alone. The terminal's mode for them (DECLRMM) is set with the first such scroll,
  // so that a program that never needs them never waits for it; kNone forgets that it was set.
  void SetSideMargins(SideMargins margins) {
    side_margins_ = margins;
    if (margins == SideMargins::kNone) state_.side_margins_set = false;
  }
  // Whether the painter has set the terminal's mode for left and right margins.
  bool side_margins_set() const { return state_.side_margins_set; }

  // The terminal's contents are no longer known (it was just taken, resized or given back):
  // the next frame clears it and is written whole.
  void Forget();

 private:
  // What the painter knows of the terminal's modes, pen and cursor: what a trial puts back.
  struct TerminalState {
    bool side_margins_set = false;
    std::optional<Pen> pen;
    // The scroll region (DECSTBM) left set by the last scroll, first and last row; nil for the
    // whole screen. Text, erases and cursor moves do not heed it; it is reset before a clear,
    // and the host resets it as it gives the terminal back.
    std::optional<std::pair<int, int>> scroll_region;
    int cursor_row = -1;  // where the terminal's cursor is after the last write; -1 unknown
    int cursor_column = -1;
  };
  // The rows the terminal shows: those of `moved` from row `moved_top` on where a trial moved
  // them, or those `scroll` (across the whole width) brings, `fill` in the row it vacates, else
  // the shown frame's; none where it is unknown. `matches`, where given, compares the shown
  // frame's rows with the frame's.
  struct ShownRows {
    const Frame* shown = nullptr;
    const Frame* moved = nullptr;
    int moved_top = 0;
    const RowScroll* scroll = nullptr;
    const TerminalCell* fill = nullptr;
    RowMatches* matches = nullptr;
    const TerminalCell* Row(int row) const;
    // Whether the terminal shows row `row` of `frame` as it is.
    bool Shows(const Frame& frame, int row) const;
    // The row of the shown frame that a scroll brings to `row`, or that stays there.
    int ShownRowAt(int row) const;
  };
  // Cells [first, end) of a row, written in one go.
  struct Run {
    int row;
    int first;
    int end;
  };
  // What a trial wrote, and the rows it found changed with their runs.
  struct Trial {
    std::string bytes;
    std::vector<int> changed_rows;
    std::vector<Run> runs;
  };

  // Finds the rows in which the terminal does not show `frame`, as it is now.
  void FindChangedRows(const Frame& frame);
  // Makes the shown frame `frame`, which the terminal now shows.
  void KeepShown(const Frame& frame);
  void Clear(const Frame& frame, std::string& out);
  bool ScrollRows(const Frame& frame, std::string& out);
  size_t BytesWith(const RowScroll* scroll, const TerminalCell& blank, const Frame& frame, int top,
                   int bottom, size_t budget);
  size_t TrialBytes(const std::function<void(std::string&)>& sequence, const Frame* moved,
                    int moved_top, const Frame& frame, int top, int bottom, size_t budget);
  size_t TrialBytes(const std::function<void(std::string&)>& sequence, const ShownRows& shown,
                    const Frame& frame, int top, int bottom, size_t budget);
  // Rows `top` to `bottom` of the shown frame.
  Frame ShownBand(int top, int bottom) const;
  // The blank the frame has most of, which a scroll or shift brings in where the terminal fills.
  TerminalCell BlankOf(const Frame& frame);
  void SetMargins(int top, int bottom, int left, int right, bool whole_rows, std::string& out);
  void ResetSideMargins(std::string& out);
  // The bytes at least that writing rows `top` to `bottom` over what the terminal shows takes,
  // counted up to just past `most`.
  size_t LeastBytes(const Frame& frame, int top, int bottom, size_t most) const;
  // The cells of `row` other than blanks that the terminal does not show as they are, counted
  // up to just past `most`.
  size_t ChangedTextCells(const Frame& frame, int row, size_t most) const;
  // A way to make a column shift: the bytes that make it, and the rows of the shift as the
  // terminal then shows them.
  struct ShiftWay {
    std::function<void(std::string&)> sequence;
    Frame moved;
  };
  void ShiftColumns(const Frame& frame, std::string& out);
  ShiftWay ShiftInMargins(const ColumnShift& shift, const TerminalCell& blank, const Frame& frame);
  static bool WrittenAsInserted(const ColumnShift& shift, int row, const TerminalCell& blank,
                                const Frame& frame);
  static void ApplyPasses(const ColumnShift& shift, int row, const TerminalCell& blank,
                          const Frame& frame, Frame& band, int band_top);
  std::vector<int> RowsWorthShifting(const ColumnShift& shift, const TerminalCell& blank,
                                     const Frame& frame);
  ShiftWay ShiftInPasses(const ColumnShift& shift, const std::vector<int>& rows,
                         const TerminalCell& blank, const Frame& frame);
  void InsertShiftedIn(const ColumnShift& shift, int row, const TerminalCell& blank,
                       const Frame& frame, bool last, std::string& out);
  void RegionAround(int top, int bottom, std::string& out);
  void MoveDown(int row, std::string& out);
  void Scroll(const RowScroll& scroll, const TerminalCell& blank, const Frame& frame, int top,
              int bottom, std::string& out);
  void ScrollSequence(const RowScroll& scroll, const TerminalCell& blank, const Frame& frame,
                      std::string& out);
  const TerminalCell& MovedInFill(const TerminalCell& blank) const;
  // The changed rows, written with their runs in pen order.
  void PaintChangedRows(const Frame& frame, std::string& out);
  void PaintRows(const Frame& frame, int top, int bottom, const ShownRows& shown, Trial& trial,
                 size_t budget);
  int ErasableTail(const Frame& frame, int row) const;
  // Adds the runs of `row`, which differs from `shown`, in its columns `differing` alone where
  // the two rows are the same outside them.
  void CollectRuns(const Frame& frame, int row, const TerminalCell* shown, std::vector<Run>& runs,
                   ColumnSpan differing) const;
  void PaintInPenOrder(const Frame& frame, const std::vector<Run>& runs, std::string& out);
  int PaintRun(const Frame& frame, int row, int first, int end, std::string& out);
  void WriteCells(const Frame& frame, int row, int first, int end, std::string& out);
  void PaintCursor(const TerminalCursor& cursor, std::string& out);
  std::string_view CursorShapeSequence(bool underline) const;
  void MoveTo(int row, int column, std::string& out);
  void SetPen(const Pen& pen, const ColourSettings& colours, std::string& out);
  // Whether the frame leaves cells of the terminal outside it.
  bool TerminalLarger(const Frame& frame) const {
    return terminal_columns_ > frame.columns || terminal_rows_ > frame.rows;
  }

  CursorShapes shapes_;
  MovedInCells moved_in_;
  SideMargins side_margins_ = SideMargins::kNone;
  int terminal_columns_ = 0;  // 0 until told: the size of the frames
  int terminal_rows_ = 0;
  TerminalState state_;
  std::optional<Frame> shown_;  // nil while any cell of the terminal is unknown
  // The number of the frame that shown_ is, cell for cell; 0 where it is none, or has been
  // moved or shifted since.
  uint64_t shown_number_ = 0;
  std::optional<TerminalCursor> cursor_shown_;
  // The rows of the frame being painted that the terminal does not show as they are.
  std::vector<int> changed_rows_;
  RowMatches matches_;  // of the frame being painted with the shown frame, while it stands
  BlankTally blanks_;   // of the shown frame
  // Their runs, where a scroll's trial has found them already.
  std::vector<Run> changed_runs_;
  bool changed_runs_found_ = false;
  Trial trial_;                         // the trial being weighed
  Trial chosen_;                        // the cheapest scroll's trial so far
  std::vector<TerminalCell> fill_row_;  // a row of what a scroll brings in
  // The SGR that changes one pen into another, by the two pens, for the colour settings of
  // `pen_changes_colours_`.
  std::unordered_map<uint32_t, std::string> pen_changes_;
  ColourSettings pen_changes_colours_;
};

}  // namespace host
