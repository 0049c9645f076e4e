#pragma once

// A terminal's screen in miniature: takes the bytes a program writes to an xterm-like terminal
// and keeps the cells they leave, each with its character and the rendition it was drawn in, so
// that what painted bytes show can be compared with what was meant. It knows the sequences the
// terminal host and ordinary full-screen programs use: cursor moves, erases in the pen's
// background, scroll regions and left and right margins (DECLRMM, DECSLRM) and scrolling in
// them, insert and delete of characters and of columns (DECIC, DECDC), SGR with 16, 256 and 24-bit
// colours, auto-wrap, and the queries a terminal answers (cursor position, primary device
// attributes, private mode reports for the modes it has), whose answers it collects. Other
// sequences are skipped whole. Where terminals differ, it behaves as the terminal it is told.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_model {

// A rendition: colours as -1 for the default, 0-255 for an indexed one, or 0x1000000 plus RGB.
struct Rendition {
  int foreground = -1;
  int background = -1;
  bool bold = false, underline = false, blink = false, reverse = false, hidden = false;
  bool operator==(const Rendition&) const = default;
};

struct Cell {
  std::string text = " ";
  Rendition rendition;
  bool operator==(const Cell&) const = default;
};

// What a terminal does where terminals differ.
struct Behaviour {
  // The cells that a scroll or a delete-character brings in take the pen's background, as erased
  // cells do (xterm, VTE, tmux, the Linux console); otherwise the default background (kitty).
  bool moved_in_cells_take_pen = true;
  // Left and right margins (DECLRMM) and the column operations inside them (DECIC, DECDC), as
  // xterm has them; without them the mode is unknown to DECRQM and DECSLRM saves the cursor.
  bool side_margins = true;
};

// The rendition an SGR sequence ("\x1b[...m") sets from the default one.
Rendition RenditionOf(std::string_view sgr);

class Screen {
 public:
  Screen(int columns, int rows, Behaviour behaviour = {});

  void Feed(std::string_view bytes);

  // What the program would read back from the terminal since the last call.
  std::string TakeReplies();

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Cell& At(int column, int row) const {
    return cells_[static_cast<size_t>(row * columns_ + column)];
  }
  std::string RowText(int row) const;
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool application_cursor_keys() const { return application_cursor_keys_; }

 private:
  void Print(std::string_view character);
  void Control(char c);
  void Escape(char c);
  void ControlSequence(std::string_view parameters, char final_byte);
  void Mode(std::string_view parameters, bool set);
  void ReportMode(int mode);
  bool InsideMargins() const { return column_ >= left_ && column_ <= right_; }
  void LineFeed();
  void ReverseLineFeed();
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void Erase(int row, int first, int end);
  // Erases cells that a scroll or a deletion vacated.
  void EraseMovedIn(int row, int first, int end);
  void DeleteCharacters(int count);
  void InsertCharacters(int count);
  void DeleteColumns(int count);
  void InsertColumns(int count);
  Cell& CellAt(int column, int row) { return cells_[static_cast<size_t>(row * columns_ + column)]; }
  size_t Sequence(std::string_view bytes);

  int columns_, rows_;
  Behaviour behaviour_;
  std::vector<Cell> cells_;
  int row_ = 0, column_ = 0;
  int saved_row_ = 0, saved_column_ = 0;
  bool pending_wrap_ = false;
  bool auto_wrap_ = true;
  bool application_cursor_keys_ = false;
  int top_ = 0, bottom_;            // scroll region
  bool side_margins_mode_ = false;  // DECLRMM
  int left_ = 0, right_;            // left and right margins
  Rendition pen_;
  std::string unfinished_;  // a sequence or character cut at the end of the last feed
  std::string replies_;
};

}  // namespace terminal_model
