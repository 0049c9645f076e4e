#include "host/terminal/screen_painter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace host {

namespace {

constexpr std::string_view kBeginUpdate = "\x1b[?2026h";  // synchronised output: no tearing
constexpr std::string_view kEndUpdate = "\x1b[?2026l";
constexpr std::string_view kClear = "\x1b[0m\x1b[2J";
constexpr std::string_view kEraseScreen = "\x1b[2J";    // ED 2, in the pen's background
constexpr std::string_view kEraseToLineEnd = "\x1b[K";  // EL 0, the cursor stays
constexpr std::string_view kIndex =
    "\x1b"
    "D";  // IND: at the band's foot, scrolls it up
constexpr std::string_view kReverseIndex =
    "\x1b"
    "M";                                                   // RI: at the band's head, scrolls down
constexpr std::string_view kWholeScreenRegion = "\x1b[r";  // DECSTBM reset; the cursor goes home
constexpr std::string_view kFullWidthMargins = "\x1b[s";   // DECSLRM reset while DECLRMM is set
constexpr std::string_view kSideMarginsOn = "\x1b[?69h";   // DECLRMM set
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

// CUF: `count` columns to the right in the same row; a count of one goes without a parameter.
int CursorForwardLength(int count) {
  return count == 1 ? 3 : 3 + Digits(count);
}

std::string CursorForward(int count) {
  return count == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(count) + 'C';
}

// The shorter of a cursor move to (row, to) and a move forward in the row from `from`.
int MoveLength(int row, int from, int to) {
  return std::min(CursorMoveLength(row, to), CursorForwardLength(to - from));
}

// ECH: erases `count` cells from the cursor on, the cursor staying where it is.
std::string EraseCharacters(int count) {
  return "\x1b[" + std::to_string(count) + 'X';
}

int EraseCharactersLength(int count) {
  return 3 + Digits(count);
}

// A cell that costs one byte to write again without a change of pen.
bool IsAsciiInPen(const TerminalCell& cell, const Pen& pen) {
  return cell.pen() == pen && cell.text().size() == 1;
}

bool SameShape(const Frame& a, const Frame& b) {
  return a.columns == b.columns && a.rows == b.rows && a.colours == b.colours;
}

// Whether blanks of any pen can be erased rather than written: the colour renditions set both
// colours explicitly, which an erase takes as they are.
bool Erasable(const ColourSettings& colours) {
  return !colours.monochrome_attributes && colours.depth != ColourDepth::kNone;
}

bool IsBlank(const TerminalCell& cell) {
  return cell.text() == " ";
}

// Whether two blanks look the same: in colour, a blank shows its background alone, so one that
// differs only in its foreground need not be written again (the cursor shows the foreground,
// and so is left out by the caller).
bool BlanksAlike(const TerminalCell& a, const TerminalCell& b, const ColourSettings& colours) {
  constexpr uint8_t kBackground = 0xF0;
  return Erasable(colours) && IsBlank(a) && IsBlank(b) && !a.pen().reverse && !b.pen().reverse &&
         (a.pen().attribute & kBackground) == (b.pen().attribute & kBackground);
}

// The pen most of the frame's blanks have, if it has blanks.
std::optional<Pen> CommonBlankPen(const Frame& frame) {
  std::array<int, 512> counts{};
  for (const TerminalCell& cell : frame.cells) {
    if (IsBlank(cell)) ++counts[cell.pen().attribute * 2u + cell.pen().reverse];
  }
  const auto most = std::max_element(counts.begin(), counts.end());
  if (*most == 0) return std::nullopt;
  const auto index = static_cast<int>(most - counts.begin());
  return Pen{static_cast<uint8_t>(index / 2), (index & 1) != 0};
}

// The number of blanks in one pen from `column` on in `row`.
int BlankRunLength(const Frame& frame, int row, int column) {
  const TerminalCell& first = frame.At(column, row);
  if (!IsBlank(first)) return 0;
  int end = column + 1;
  while (end < frame.columns && frame.At(end, row) == first) ++end;
  return end - column;
}

// The parameters of an SGR sequence as SgrFor makes it ("ESC [ 0 ; ... m"), each colour with
// its extended parts (38;2;r;g;b) as one group, the leading reset left out.
std::vector<std::string_view> SgrGroups(std::string_view sgr) {
  std::vector<std::string_view> groups;
  std::string_view rest = sgr.substr(3, sgr.size() - 4);  // after "ESC [ 0", before "m"
  while (!rest.empty()) {
    rest.remove_prefix(1);  // the ';' in front
    size_t end = rest.find(';');
    const std::string_view first = rest.substr(0, end);
    if (first == "38" || first == "48") {
      const size_t parts = rest.substr(end + 1).starts_with("5;") ? 2 : 4;
      for (size_t i = 0; i < parts && end != std::string_view::npos; ++i) {
        end = rest.find(';', end + 1);
      }
    }
    groups.push_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  return groups;
}

bool IsColourGroup(std::string_view group) {
  const int first = std::atoi(std::string(group.substr(0, group.find(';'))).c_str());
  return (first >= 30 && first <= 49) || (first >= 90 && first <= 107);
}

// The shortest SGR that turns the pen `from` sets into the one `to` sets: only the groups that
// differ where `to` keeps every attribute of `from` and sets both colours, as the colour
// renditions do; otherwise all of `to`.
std::string SgrChange(const std::string& from, const std::string& to) {
  const auto from_groups = SgrGroups(from);
  const auto to_groups = SgrGroups(to);
  const auto in = [](const std::vector<std::string_view>& groups, std::string_view group) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
  };
  int to_colours = 0;
  for (const auto group : to_groups) to_colours += IsColourGroup(group);
  for (const auto group : from_groups) {
    if (!IsColourGroup(group) && !in(to_groups, group)) return to;
  }
  if (to_colours != 2) return to;
  std::string change;
  for (const auto group : to_groups) {
    if (in(from_groups, group)) continue;
    change += change.empty() ? "\x1b[" : ";";
    change += group;
  }
  if (change.empty()) return change;
  change += 'm';
  return change.size() < to.size() ? change : to;
}

// DECSTBM: the rows a scroll moves; the cursor goes home.
std::string ScrollRegion(const RowScroll& scroll) {
  return "\x1b[" + std::to_string(scroll.top + 1) + ';' + std::to_string(scroll.bottom + 1) + 'r';
}

// DECSLRM: the columns a scroll moves; the cursor goes home.
std::string SideMarginsOf(const RowScroll& scroll) {
  return "\x1b[" + std::to_string(scroll.left + 1) + ';' + std::to_string(scroll.right + 1) + 's';
}

}  // namespace

void ScreenPainter::Forget() {
  shown_.reset();
  pen_.reset();
  cursor_shown_.reset();
  cursor_row_ = cursor_column_ = -1;
}

std::string ScreenPainter::Paint(Frame frame) {
  std::string out;
  if (!shown_ || !SameShape(*shown_, frame)) {
    Clear(frame, out);
  } else if (Erasable(frame.colours)) {
    ScrollRows(frame, out);
  }
  PaintCells(frame, out);
  PaintCursor(frame.cursor, out);
  shown_ = std::move(frame);
  if (out.empty()) return out;
  return std::string(kBeginUpdate) + out + std::string(kEndUpdate);
}

// The screen is erased in the pen of most of the frame's blanks, which then need no writing.
void ScreenPainter::Clear(const Frame& frame, std::string& out) {
  Forget();
  if (scroll_region_) out += kWholeScreenRegion;
  scroll_region_.reset();
  const std::optional<Pen> blank_pen = CommonBlankPen(frame);
  if (!Erasable(frame.colours) || !blank_pen) {
    out += kClear;
    return;
  }
  SetPen(*blank_pen, frame.colours, out);
  out += kEraseScreen;
  shown_ = frame;
  std::fill(shown_->cells.begin(), shown_->cells.end(), TerminalCell(" ", *blank_pen));
}

// Of the scrolls worth trying, the one after which the frame takes the fewest bytes, if that
// is fewer than without a scroll: each is tried on a copy of the painter.
void ScreenPainter::ScrollRows(const Frame& frame, std::string& out) {
  if (shown_->cells == frame.cells) return;
  const TerminalCell blank(" ", CommonBlankPen(frame).value_or(frame.cells.front().pen()));
  std::optional<RowScroll> chosen;
  size_t fewest = CellBytesAfter(nullptr, blank, frame);
  for (const RowScroll& scroll : FindRowScrolls(*shown_, frame, blank, side_margins_)) {
    const size_t bytes = CellBytesAfter(&scroll, blank, frame);
    if (bytes < fewest) chosen = scroll, fewest = bytes;
  }
  if (chosen) Scroll(*chosen, blank, frame, out);
}

size_t ScreenPainter::CellBytesAfter(const RowScroll* scroll, const TerminalCell& blank,
                                     const Frame& frame) const {
  ScreenPainter trial = *this;
  std::string bytes;
  if (scroll != nullptr) trial.Scroll(*scroll, blank, frame, bytes);
  trial.PaintCells(frame, bytes);
  return bytes.size();
}

void ScreenPainter::Scroll(const RowScroll& scroll, const TerminalCell& blank, const Frame& frame,
                           std::string& out) {
  const bool full_width = scroll.left == 0 && scroll.right == frame.columns - 1;
  SetPen(blank.pen(), frame.colours, out);
  if (scroll_region_ != std::pair{scroll.top, scroll.bottom}) {
    out += ScrollRegion(scroll);
    scroll_region_ = std::pair{scroll.top, scroll.bottom};
    cursor_row_ = cursor_column_ = 0;
  }
  if (!full_width) {
    if (!side_margins_set_) out += kSideMarginsOn;
    side_margins_set_ = true;
    out += SideMarginsOf(scroll);
    cursor_row_ = cursor_column_ = 0;
  }
  // An index scrolls only with the cursor inside the margins, and leaves it where it is.
  MoveTo(scroll.VacatedRow(), scroll.left, out);
  out += scroll.direction == RowScroll::Direction::kUp ? kIndex : kReverseIndex;
  if (!full_width) {
    out += kFullWidthMargins;
    cursor_row_ = cursor_column_ = 0;
  }
  ApplyRowScroll(*shown_, scroll, blank);
}

bool ScreenPainter::Changed(const Frame& frame, int column, int row) const {
  if (!shown_) return true;
  const TerminalCell& shown = shown_->At(column, row);
  const TerminalCell& wanted = frame.At(column, row);
  if (shown == wanted) return false;
  const bool under_cursor =
      frame.cursor.visible && frame.cursor.row == row && frame.cursor.column == column;
  return under_cursor || !BlanksAlike(shown, wanted, frame.colours);
}

bool ScreenPainter::RowShown(const Frame& frame, int row) const {
  if (!shown_) return false;
  const auto first = frame.cells.begin() + static_cast<std::ptrdiff_t>(row) * frame.columns;
  return std::equal(first, first + frame.columns,
                    shown_->cells.begin() + static_cast<std::ptrdiff_t>(row) * frame.columns);
}

void ScreenPainter::PaintCells(const Frame& frame, std::string& out) {
  for (int row = 0; row < frame.rows; ++row) {
    if (RowShown(frame, row)) continue;  // a row the terminal shows as it is has nothing to write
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
          if (gap > 0 && gap >= MoveLength(row, next - gap, next)) break;
          end = next + 1;
          gap = 0;
        } else if (IsAsciiInPen(frame.At(next, row), frame.At(end - 1, row).pen())) {
          ++gap;
        } else {
          break;
        }
      }
      column = PaintRun(frame, row, column, end, out);
    }
  }
}

// Writes the cells from `first` to `end`, erasing the blank runs that cost less erased: one
// that reaches the row's end with EL, one inside the run with ECH and a cursor move past it.
// Returns the column up to which the row is now painted.
int ScreenPainter::PaintRun(const Frame& frame, int row, int first, int end, std::string& out) {
  const bool erasable = Erasable(frame.colours);
  MoveTo(row, first, out);
  int column = first;
  while (column < end) {
    const TerminalCell& cell = frame.At(column, row);
    const int blanks = erasable ? BlankRunLength(frame, row, column) : 0;
    if (column + blanks == frame.columns && blanks > static_cast<int>(kEraseToLineEnd.size())) {
      SetPen(cell.pen(), frame.colours, out);
      out += kEraseToLineEnd;
      cursor_column_ = column;
      return frame.columns;
    }
    const int erased = std::min(blanks, end - column);
    const int after = column + erased;
    if (erased >
        EraseCharactersLength(erased) + (after < end ? MoveLength(row, column, after) : 0)) {
      SetPen(cell.pen(), frame.colours, out);
      out += EraseCharacters(erased);
      cursor_column_ = column;
      column = after;
      if (column < end) MoveTo(row, column, out);
      continue;
    }
    SetPen(cell.pen(), frame.colours, out);
    out += cell.text();
    ++column;
    // After the last column the terminal holds its cursor in a pending wrap: not a place to
    // continue from.
    cursor_column_ = column < frame.columns ? column : -1;
  }
  return end;
}

void ScreenPainter::SetPen(const Pen& pen, const ColourSettings& colours, std::string& out) {
  if (pen_ && *pen_ == pen) return;
  const std::string sgr = SgrFor(pen, colours);
  out += pen_ ? SgrChange(SgrFor(*pen_, colours), sgr) : sgr;
  pen_ = pen;
}

void ScreenPainter::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  const bool forward = row == cursor_row_ && cursor_column_ >= 0 && column > cursor_column_;
  const int count = column - cursor_column_;
  const bool shorter = forward && CursorForwardLength(count) < CursorMoveLength(row, column);
  out += shorter ? CursorForward(count) : CursorMove(row, column);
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
