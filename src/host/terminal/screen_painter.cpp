#include "host/terminal/screen_painter.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace host {

namespace {

constexpr std::string_view kBeginUpdate = "\x1b[?2026h";  // synchronised output: no tearing
constexpr std::string_view kEndUpdate = "\x1b[?2026l";
constexpr std::string_view kDefaultPen = "\x1b[0m";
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
  return cell.pen() == pen && cell.text_size() == 1;
}

bool SameShape(const Frame& a, const Frame& b) {
  return a.columns == b.columns && a.rows == b.rows && a.colours == b.colours;
}

// Whether blanks of any pen can be erased rather than written: the colour renditions set both
// colours explicitly, which an erase takes as they are.
bool Erasable(const ColourSettings& colours) {
  return !colours.monochrome_attributes && colours.depth != ColourDepth::kNone;
}

// Whether two blanks look the same where the colours are erasable: in colour, a blank shows its
// background alone, so one that differs only in its foreground need not be written again (the
// cursor shows the foreground, and so is left out by the caller).
bool BlanksAlike(const TerminalCell& a, const TerminalCell& b) {
  constexpr uint8_t kBackground = 0xF0;
  return IsBlank(a) && IsBlank(b) && !a.pen().reverse && !b.pen().reverse &&
         (a.pen().attribute & kBackground) == (b.pen().attribute & kBackground);
}

// Whether each cell of one row of a frame must be written over what the terminal shows in the
// row (none where the row is unknown): what decides it, worked out once for the row.
class RowChanges {
 public:
  RowChanges(const Frame& frame, int row, const TerminalCell* shown)
      : wanted_(&frame.At(0, row)),
        shown_(shown),
        cursor_column_(frame.cursor.visible && frame.cursor.row == row ? frame.cursor.column : -1),
        erasable_(Erasable(frame.colours)) {}

  bool operator()(int column) const {
    if (shown_ == nullptr) return true;
    const TerminalCell& wanted = wanted_[column];
    const TerminalCell& shown = shown_[column];
    if (shown == wanted) return false;
    return column == cursor_column_ || !erasable_ || !BlanksAlike(shown, wanted);
  }

 private:
  const TerminalCell* wanted_;
  const TerminalCell* shown_;
  int cursor_column_;
  bool erasable_;
};

// The number of blanks in one pen from `column` on in `row`, counted up to `most`.
int BlankRunLength(const Frame& frame, int row, int column,
                   int most = std::numeric_limits<int>::max()) {
  const TerminalCell& first = frame.At(column, row);
  if (!IsBlank(first)) return 0;
  const int last = column + std::min(most, frame.columns - column);
  int end = column + 1;
  while (end < last && frame.At(end, row) == first) ++end;
  return end - column;
}

// The end of the stretch of cells from `column` on in `row`, up to `end` and in one pen, that a
// run writes as they are: cells other than blanks, and blanks in runs no longer than the
// shortest erase (EL, three bytes), which never pays.
int WrittenAsTheyAre(const Frame& frame, int row, int column, int end) {
  constexpr int kLongestWrittenBlanks = static_cast<int>(kEraseToLineEnd.size());
  const TerminalCell* cells = &frame.At(0, row);
  const Pen pen = cells[column].pen();
  const bool erasable = Erasable(frame.colours);
  int stretch_end = column;
  while (stretch_end < end && cells[stretch_end].pen() == pen) {
    if (!erasable || !IsBlank(cells[stretch_end])) {
      ++stretch_end;
      continue;
    }
    const int blanks = BlankRunLength(frame, row, stretch_end, kLongestWrittenBlanks + 1);
    if (blanks > kLongestWrittenBlanks) break;
    stretch_end = std::min(stretch_end + blanks, end);
  }
  return stretch_end;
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
std::string ScrollRegion(int top, int bottom) {
  return "\x1b[" + std::to_string(top + 1) + ';' + std::to_string(bottom + 1) + 'r';
}

// DECSLRM: the columns a scroll moves; the cursor goes home.
std::string SideMarginsOf(int left, int right) {
  return "\x1b[" + std::to_string(left + 1) + ';' + std::to_string(right + 1) + 's';
}

}  // namespace

const TerminalCell* ScreenPainter::ShownRows::Row(int row) const {
  if (moved != nullptr && row >= moved_top && row < moved_top + moved->rows) {
    return &moved->At(0, row - moved_top);
  }
  if (scroll != nullptr && row == scroll->VacatedRow()) return fill;
  return shown != nullptr ? &shown->At(0, ShownRowAt(row)) : nullptr;
}

int ScreenPainter::ShownRows::ShownRowAt(int row) const {
  if (scroll == nullptr || row < scroll->top || row > scroll->bottom) return row;
  return scroll->direction == RowScroll::Direction::kUp ? row + 1 : row - 1;
}

bool ScreenPainter::ShownRows::Shows(const Frame& frame, int row) const {
  if (matches != nullptr && moved == nullptr &&
      (scroll == nullptr || row != scroll->VacatedRow())) {
    return matches->Same(row, ShownRowAt(row));
  }
  const TerminalCell* cells = Row(row);
  return cells != nullptr && SameCells(cells, &frame.At(0, row), frame.columns);
}

void ScreenPainter::Forget() {
  shown_.reset();
  shown_number_ = 0;
  blanks_.Forget();
  state_.pen.reset();
  cursor_shown_.reset();
  state_.cursor_row = state_.cursor_column = -1;
}

void ScreenPainter::SetTerminalSize(int columns, int rows) {
  if (columns == terminal_columns_ && rows == terminal_rows_) return;
  terminal_columns_ = columns;
  terminal_rows_ = rows;
  Forget();
}

std::string ScreenPainter::Paint(const Frame& frame) {
  std::string out;
  if (!shown_ || !SameShape(*shown_, frame)) {
    Clear(frame, out);
    FindChangedRows(frame);
  } else {
    FindChangedRows(frame);
    if (Erasable(frame.colours) && !ScrollRows(frame, out)) ShiftColumns(frame, out);
  }
  PaintChangedRows(frame, out);
  PaintCursor(frame.cursor, out);
  KeepShown(frame);
  if (out.empty()) return out;
  return std::string(kBeginUpdate) + out + std::string(kEndUpdate);
}

// The rows are compared once a frame (and again only after the terminal moved cells), so that
// everything after goes only through the rows that changed: a frame that changes a little of a
// large screen costs what it changed. Where the frame tells how it differs from the frame shown,
// only the cells it may have changed are compared.
void ScreenPainter::FindChangedRows(const Frame& frame) {
  changed_runs_found_ = false;
  if (shown_) {
    matches_.Compare(*shown_, frame, ChangesSince(frame, shown_number_));
    changed_rows_ = matches_.changed_rows();
    return;
  }
  changed_rows_.resize(static_cast<size_t>(frame.rows));
  for (int row = 0; row < frame.rows; ++row) changed_rows_[static_cast<size_t>(row)] = row;
}

// Only the rows that changed are copied.
void ScreenPainter::KeepShown(const Frame& frame) {
  blanks_.Keep(frame, changed_rows_);
  shown_number_ = frame.number;
  if (!shown_) {
    shown_ = frame;
    return;
  }
  for (const int row : changed_rows_) {
    const auto first = static_cast<size_t>(row * frame.columns);
    std::copy_n(&frame.cells[first], frame.columns, &shown_->cells[first]);
  }
  shown_->cursor = frame.cursor;
}

// The screen is erased in the pen of most of the frame's blanks, which then need no writing.
// Cells of a larger terminal outside the frame are erased in the terminal's default colours,
// and the frame's rows then in that pen.
void ScreenPainter::Clear(const Frame& frame, std::string& out) {
  Forget();
  if (state_.scroll_region) out += kWholeScreenRegion;
  state_.scroll_region.reset();
  const std::optional<Pen> blank_pen = blanks_.CommonPen(frame, nullptr);
  if (!Erasable(frame.colours) || !blank_pen) {
    out += kClear;
    return;
  }
  if (TerminalLarger(frame)) {
    out += kClear;
    for (int row = 0; row < frame.rows; ++row) {
      MoveTo(row, 0, out);
      SetPen(*blank_pen, frame.colours, out);
      out += EraseCharacters(frame.columns);
    }
  } else {
    SetPen(*blank_pen, frame.colours, out);
    out += kEraseScreen;
  }
  shown_ = frame;
  std::fill(shown_->cells.begin(), shown_->cells.end(), TerminalCell(" ", *blank_pen));
}

// Of the scrolls worth trying, the one after which the rows they span take the fewest bytes,
// if that is fewer than without a scroll. Each trial stops once it costs more than the best so
// far, so that only the cheapest is written out whole. Returns whether the frame's change is
// dealt with: scrolled, or nothing to change.
bool ScreenPainter::ScrollRows(const Frame& frame, std::string& out) {
  if (changed_rows_.empty()) return true;
  const std::vector<RowScroll> scrolls = FindRowScrolls(matches_, *shown_, frame, side_margins_);
  if (scrolls.empty()) return false;
  const TerminalCell blank = BlankOf(frame);
  int top = frame.rows, bottom = 0;
  for (const RowScroll& scroll : scrolls) {
    top = std::min(top, scroll.top);
    bottom = std::max(bottom, scroll.bottom);
  }
  std::optional<RowScroll> chosen;
  size_t fewest = std::string::npos;
  for (const RowScroll& scroll : scrolls) {
    const size_t bytes = BytesWith(&scroll, blank, frame, top, bottom, fewest);
    if (bytes >= fewest) continue;
    chosen = scroll, fewest = bytes;
    // A trial that came in under its budget went through all its rows.
    chosen_.runs.swap(trial_.runs);
    chosen_.changed_rows.swap(trial_.changed_rows);
  }
  if (!chosen) return false;
  // The trial without a scroll is needed only where the text it must write takes no more.
  if (LeastBytes(frame, top, bottom, fewest) <= fewest &&
      BytesWith(nullptr, blank, frame, top, bottom, fewest) <= fewest) {
    return false;
  }
  Scroll(*chosen, blank, frame, top, bottom, out);
  return true;
}

// The bytes that scroll (if any) and then rows `top` to `bottom` take, counted up to just past
// `budget`; the painter is left as it was. A scroll across the frame's width moves whole rows,
// which the trial takes from where they stand; a band between margins is moved in a copy.
size_t ScreenPainter::BytesWith(const RowScroll* scroll, const TerminalCell& blank,
                                const Frame& frame, int top, int bottom, size_t budget) {
  if (scroll == nullptr) {
    return TrialBytes(nullptr, ShownRows{&*shown_, nullptr, 0, nullptr, nullptr, &matches_}, frame,
                      top, bottom, budget);
  }
  const auto sequence = [&](std::string& bytes) { ScrollSequence(*scroll, blank, frame, bytes); };
  if (scroll->left == 0 && scroll->right == frame.columns - 1) {
    fill_row_.assign(static_cast<size_t>(frame.columns), MovedInFill(blank));
    return TrialBytes(sequence,
                      ShownRows{&*shown_, nullptr, 0, scroll, fill_row_.data(), &matches_}, frame,
                      top, bottom, budget);
  }
  Frame moved = ShownBand(scroll->top, scroll->bottom);
  RowScroll within = *scroll;
  within.top = 0;
  within.bottom = moved.rows - 1;
  ApplyRowScroll(moved, within, MovedInFill(blank));
  return TrialBytes(sequence, ShownRows{&*shown_, &moved, scroll->top}, frame, top, bottom, budget);
}

size_t ScreenPainter::TrialBytes(const std::function<void(std::string&)>& sequence,
                                 const Frame* moved, int moved_top, const Frame& frame, int top,
                                 int bottom, size_t budget) {
  return TrialBytes(sequence, ShownRows{&*shown_, moved, moved_top}, frame, top, bottom, budget);
}

size_t ScreenPainter::TrialBytes(const std::function<void(std::string&)>& sequence,
                                 const ShownRows& shown, const Frame& frame, int top, int bottom,
                                 size_t budget) {
  const TerminalState saved = state_;
  trial_.bytes.clear();
  if (sequence) sequence(trial_.bytes);
  PaintRows(frame, top, bottom, shown, trial_, budget);
  state_ = saved;
  return trial_.bytes.size();
}

Frame ScreenPainter::ShownBand(int top, int bottom) const {
  Frame band;
  band.columns = shown_->columns;
  band.rows = bottom - top + 1;
  const auto first = shown_->cells.begin() + static_cast<ptrdiff_t>(top) * band.columns;
  band.cells.assign(first, first + static_cast<ptrdiff_t>(band.rows) * band.columns);
  return band;
}

TerminalCell ScreenPainter::BlankOf(const Frame& frame) {
  return TerminalCell(" ", blanks_.CommonPen(frame, &matches_).value_or(frame.cells.front().pen()));
}

const TerminalCell& ScreenPainter::MovedInFill(const TerminalCell& blank) const {
  // No frame holds a control character: a cell that never matches one.
  static const TerminalCell kUnknown("\x01", Pen{});
  return moved_in_ == MovedInCells::kPenBackground ? blank : kUnknown;
}

// The chosen trial went through rows `top` to `bottom`, which hold the scroll: the rows it
// found changed there, and their runs, are the frame's; the rows outside keep their change.
void ScreenPainter::Scroll(const RowScroll& scroll, const TerminalCell& blank, const Frame& frame,
                           int top, int bottom, std::string& out) {
  ScrollSequence(scroll, blank, frame, out);
  ApplyRowScroll(*shown_, scroll, MovedInFill(blank));
  shown_number_ = 0;
  std::vector<int> rows;
  changed_runs_.clear();
  const auto keep = [&](int row) {
    rows.push_back(row);
    CollectRuns(frame, row, &shown_->At(0, row), changed_runs_, ColumnSpan{0, frame.columns});
  };
  for (const int row : changed_rows_) {
    if (row < top) keep(row);
  }
  rows.insert(rows.end(), chosen_.changed_rows.begin(), chosen_.changed_rows.end());
  changed_runs_.insert(changed_runs_.end(), chosen_.runs.begin(), chosen_.runs.end());
  for (const int row : changed_rows_) {
    if (row > bottom) keep(row);
  }
  changed_rows_.swap(rows);
  changed_runs_found_ = true;
}

// A scroll across the frame's width where the terminal is wider either keeps to the frame's
// columns with side margins or, without them, scrolls the terminal's whole rows: cells beyond
// the frame are all in the default colours, and only the vacated row's, which the terminal may
// bring in in the pen's background (known to, or not known not to), are erased again.
void ScreenPainter::ScrollSequence(const RowScroll& scroll, const TerminalCell& blank,
                                   const Frame& frame, std::string& out) {
  const bool whole_rows =
      scroll.left == 0 && scroll.right == frame.columns - 1 &&
      (terminal_columns_ <= frame.columns || side_margins_ == SideMargins::kNone);
  SetPen(blank.pen(), frame.colours, out);
  SetMargins(scroll.top, scroll.bottom, scroll.left, scroll.right, whole_rows, out);
  // An index scrolls only with the cursor inside the margins, and leaves it where it is.
  MoveTo(scroll.VacatedRow(), scroll.left, out);
  out += scroll.direction == RowScroll::Direction::kUp ? kIndex : kReverseIndex;
  if (!whole_rows) {
    ResetSideMargins(out);
  } else if (terminal_columns_ > frame.columns) {
    MoveTo(scroll.VacatedRow(), frame.columns, out);
    out += kDefaultPen;
    out += kEraseToLineEnd;
    state_.pen.reset();
  }
}

void ScreenPainter::SetMargins(int top, int bottom, int left, int right, bool whole_rows,
                               std::string& out) {
  if (state_.scroll_region != std::pair{top, bottom}) {
    out += ScrollRegion(top, bottom);
    state_.scroll_region = std::pair{top, bottom};
    state_.cursor_row = state_.cursor_column = 0;
  }
  if (whole_rows) return;
  if (!state_.side_margins_set) out += kSideMarginsOn;
  state_.side_margins_set = true;
  out += SideMarginsOf(left, right);
  state_.cursor_row = state_.cursor_column = 0;
}

void ScreenPainter::ResetSideMargins(std::string& out) {
  out += kFullWidthMargins;
  state_.cursor_row = state_.cursor_column = 0;
}

// A changed cell other than a blank is written as its text whatever else the row's runs do:
// only blanks are erased.
size_t ScreenPainter::LeastBytes(const Frame& frame, int top, int bottom, size_t most) const {
  size_t bytes = 0;
  for (const int row : changed_rows_) {
    if (row < top || row > bottom) continue;
    const RowChanges changed(frame, row, &shown_->At(0, row));
    const TerminalCell* cells = &frame.At(0, row);
    for (int column = 0; column < frame.columns && bytes <= most; ++column) {
      if (!IsBlank(cells[column]) && changed(column)) bytes += cells[column].text_size();
    }
    if (bytes > most) break;
  }
  return bytes;
}

size_t ScreenPainter::ChangedTextCells(const Frame& frame, int row, size_t most) const {
  const RowChanges changed(frame, row, &shown_->At(0, row));
  size_t count = 0;
  for (int column = 0; column < frame.columns && count <= most; ++column) {
    count += !IsBlank(frame.At(column, row)) && changed(column);
  }
  return count;
}

void ScreenPainter::PaintChangedRows(const Frame& frame, std::string& out) {
  if (!changed_runs_found_) {
    changed_runs_.clear();
    const FrameChanges* changes = ChangesSince(frame, shown_number_);
    for (const int row : changed_rows_) {
      CollectRuns(frame, row, shown_ ? &shown_->At(0, row) : nullptr, changed_runs_,
                  SpanToCompare(changes, row, frame.columns));
    }
  }
  changed_runs_found_ = false;
  PaintInPenOrder(frame, changed_runs_, out);
}

// A trial with a budget goes row by row, so that it can stop as soon as it is past the budget;
// without one, as the frame itself is written, with its runs in pen order. The trial keeps the
// rows it found changed and their runs.
void ScreenPainter::PaintRows(const Frame& frame, int top, int bottom, const ShownRows& shown,
                              Trial& trial, size_t budget) {
  trial.runs.clear();
  trial.changed_rows.clear();
  for (int row = top; row <= bottom && trial.bytes.size() <= budget; ++row) {
    // A row the terminal shows as it is has nothing to write.
    if (shown.Shows(frame, row)) continue;
    trial.changed_rows.push_back(row);
    const size_t first = trial.runs.size();
    CollectRuns(frame, row, shown.Row(row), trial.runs, ColumnSpan{0, frame.columns});
    if (budget == std::string::npos) continue;
    for (size_t i = first; i < trial.runs.size(); ++i) {
      const Run& run = trial.runs[i];
      PaintRun(frame, run.row, run.first, run.end, trial.bytes);
    }
  }
  if (budget == std::string::npos) PaintInPenOrder(frame, trial.runs, trial.bytes);
}

// The column from which the row ends in blanks of one pen, which an erase to the row's end
// writes at once; the row's width where it cannot end so.
int ScreenPainter::ErasableTail(const Frame& frame, int row) const {
  const int last = frame.columns - 1;
  if (!Erasable(frame.colours) || frame.columns < terminal_columns_ ||
      !IsBlank(frame.At(last, row))) {
    return frame.columns;
  }
  int tail = last;
  while (tail > 0 && frame.At(tail - 1, row) == frame.At(last, row)) --tail;
  return tail;
}

// Outside `differing` no cell needs writing, and none is looked at but to carry a run on.
void ScreenPainter::CollectRuns(const Frame& frame, int row, const TerminalCell* shown,
                                std::vector<Run>& runs, ColumnSpan differing) const {
  const int tail = ErasableTail(frame, row);
  const RowChanges changed(frame, row, shown);
  int column = differing.first;
  while (column < differing.end) {
    // Only a row the terminal shows has cells that need no writing.
    if (!changed(column)) {
      column = FirstDifference(shown, &frame.At(0, row), column + 1, differing.end);
      continue;
    }
    // The run goes on over unchanged cells in the same pen where writing them again takes
    // fewer bytes than a cursor move past them.
    int end = column + 1;
    int gap = 0;
    for (int next = end; next < differing.end; ++next) {
      if (changed(next)) {
        if (gap > 0 && gap >= MoveLength(row, next - gap, next)) break;
        end = next + 1;
        gap = 0;
      } else if (IsAsciiInPen(frame.At(next, row), frame.At(end - 1, row).pen())) {
        ++gap;
      } else {
        break;
      }
    }
    runs.push_back({row, column, end});
    // A run that reaches the row's blank tail erases the rest of the row (see PaintRun).
    const int erased_from = std::max(column, tail);
    const bool erases_rest =
        erased_from < end && frame.columns - erased_from > static_cast<int>(kEraseToLineEnd.size());
    column = erases_rest ? frame.columns : end;
  }
}

// The runs go in their order, except that one that starts in the pen the terminal has goes
// before those that would change it: a change that alternates between pens, as a scroll bar's
// cells and a new line of text do, sets each pen once where it can.
void ScreenPainter::PaintInPenOrder(const Frame& frame, const std::vector<Run>& runs,
                                    std::string& out) {
  const auto run_key = [&](const Run& run) {
    return PenNumber(frame.At(run.first, run.row).pen());
  };
  std::vector<bool> done(runs.size(), false);
  std::vector<std::pair<int, size_t>> next_in_pen;  // for each pen, the first run left to look at
  size_t earliest = 0;
  for (size_t painted = 0; painted < runs.size(); ++painted) {
    size_t pick = runs.size();
    if (state_.pen) {
      const int key = PenNumber(*state_.pen);
      auto found = std::find_if(next_in_pen.begin(), next_in_pen.end(),
                                [key](const auto& entry) { return entry.first == key; });
      if (found == next_in_pen.end()) found = next_in_pen.insert(next_in_pen.end(), {key, 0});
      size_t& next = found->second;
      while (next < runs.size() && (done[next] || run_key(runs[next]) != key)) ++next;
      pick = next;
    }
    if (pick == runs.size()) {
      while (done[earliest]) ++earliest;
      pick = earliest;
    }
    done[pick] = true;
    PaintRun(frame, runs[pick].row, runs[pick].first, runs[pick].end, out);
  }
}

// Writes the cells from `first` to `end`, erasing the blank runs that cost less erased: one
// that reaches the terminal's row end with EL, one inside the run with ECH and a cursor move
// past it. Returns the column up to which the row is now painted.
int ScreenPainter::PaintRun(const Frame& frame, int row, int first, int end, std::string& out) {
  const bool erasable = Erasable(frame.colours);
  const bool row_ends_with_terminal = frame.columns >= terminal_columns_;
  MoveTo(row, first, out);
  int column = first;
  while (column < end) {
    const int written = WrittenAsTheyAre(frame, row, column, end);
    if (written > column) {
      WriteCells(frame, row, column, written, out);
      column = written;
      continue;
    }
    const TerminalCell& cell = frame.At(column, row);
    const int blanks = erasable ? BlankRunLength(frame, row, column) : 0;
    if (row_ends_with_terminal && column + blanks == frame.columns &&
        blanks > static_cast<int>(kEraseToLineEnd.size())) {
      SetPen(cell.pen(), frame.colours, out);
      out += kEraseToLineEnd;
      state_.cursor_column = column;
      return frame.columns;
    }
    const int erased = std::min(blanks, end - column);
    const int after = column + erased;
    if (erased >
        EraseCharactersLength(erased) + (after < end ? MoveLength(row, column, after) : 0)) {
      SetPen(cell.pen(), frame.colours, out);
      out += EraseCharacters(erased);
      state_.cursor_column = column;
      column = after;
      if (column < end) MoveTo(row, column, out);
      continue;
    }
    WriteCells(frame, row, column, column + 1, out);
    ++column;
  }
  return end;
}

// Writes cells [first, end) of a row, which share one pen, as their text.
void ScreenPainter::WriteCells(const Frame& frame, int row, int first, int end, std::string& out) {
  const TerminalCell* cells = &frame.At(0, row);
  SetPen(cells[first].pen(), frame.colours, out);
  // Room for the longest texts, cut back to what they took.
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(end - first) * TerminalCell::kCapacity);
  char* next = out.data() + at;
  for (int column = first; column < end; ++column) {
    const std::string_view text = cells[column].text();
    if (text.size() == 1) {
      *next++ = text.front();
    } else {
      next = std::copy(text.begin(), text.end(), next);
    }
  }
  out.resize(static_cast<size_t>(next - out.data()));
  // After the last column the terminal holds its cursor in a pending wrap: not a place to
  // continue from.
  state_.cursor_column = end < frame.columns ? end : -1;
}

// The change from one pen to another is worked out once for each pair and kept, as trials ask
// for the same few changes again and again.
void ScreenPainter::SetPen(const Pen& pen, const ColourSettings& colours, std::string& out) {
  if (state_.pen && *state_.pen == pen) return;
  if (!(colours == pen_changes_colours_)) {
    pen_changes_.clear();
    pen_changes_colours_ = colours;
  }
  // Without a known pen the change is the whole SGR, kept under a key no pair of pens has.
  const uint32_t change = state_.pen ? uint32_t{PenNumber(*state_.pen)} << 9 | PenNumber(pen)
                                     : 1u << 18 | PenNumber(pen);
  auto found = pen_changes_.find(change);
  if (found == pen_changes_.end()) {
    const std::string sgr = SgrFor(pen, colours);
    found = pen_changes_
                .emplace(change, state_.pen ? SgrChange(SgrFor(*state_.pen, colours), sgr) : sgr)
                .first;
  }
  out += found->second;
  state_.pen = pen;
}

void ScreenPainter::MoveTo(int row, int column, std::string& out) {
  if (row == state_.cursor_row && column == state_.cursor_column) return;
  const bool forward =
      row == state_.cursor_row && state_.cursor_column >= 0 && column > state_.cursor_column;
  const int count = column - state_.cursor_column;
  const bool shorter = forward && CursorForwardLength(count) < CursorMoveLength(row, column);
  out += shorter ? CursorForward(count) : CursorMove(row, column);
  state_.cursor_row = row;
  state_.cursor_column = column;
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
