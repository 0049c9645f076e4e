/*
 * Models a terminal's screen as a grid of cells that a stream of output bytes changes. Feed cuts
 * the stream into characters, control codes and escape sequences, and keeps an unfinished tail for
 * its next call. Print, Control, Escape and ControlSequence then act on shared state: the cursor,
 * the pen, the margins and the grid. Answers to queries collect in a string until TakeReplies
 * fetches them.
 */
#include "terminal_model.h"

#include <algorithm>

namespace terminal_model {

namespace {

constexpr char kEscape = '\x1b';

std::vector<int> Parameters(std::string_view text) {
  // The list starts with one entry, so callers may read p[0] unchecked. An entry of -1 is a
  // parameter left out: "5;;7" gives 5, -1, 7.
  std::vector<int> parameters(1, -1);
  for (char c : text) {
    if (c == ';' || c == ':') {
      parameters.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& p = parameters.back();
      // The cap keeps a long run of digits from overflowing int.
      p = std::min((p < 0 ? 0 : p) * 10 + (c - '0'), 0xFFFF);
    }
  }
  return parameters;
}

int Or(const std::vector<int>& p, size_t i, int fallback) {
  // Zero counts as missing, so a cursor move by 0 goes one cell, as a move with no number does.
  return i < p.size() && p[i] > 0 ? p[i] : fallback;
}

// The length of the UTF-8 character `lead` begins.
size_t Utf8Length(uint8_t lead) {
  // A stray continuation byte, 80h to BFh, counts as one byte, so Feed still moves on.
  return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Reads 5;n or 2;r;g;b after 38 or 48; returns the parameters it used.
size_t ExtendedColour(const std::vector<int>& p, size_t i, int& colour) {
  // Here `i` is the index just after the 38 or 48. ApplySgr adds the result to its own index: in
  // 38;5;196;1 it skips 2 entries, and its loop step then lands on the 1, bold.
  if (i + 1 < p.size() && p[i] == 5) {
    colour = std::max(p[i + 1], 0) & 0xFF;
    return 2;
  }
  if (i + 3 < p.size() && p[i] == 2) {
    // Bit 24 tells a direct colour from a palette number: 255;128;0 gives 1FF8000h, while palette
    // numbers stay below 100h.
    colour = 0x1000000 | (std::max(p[i + 1], 0) << 16) | (std::max(p[i + 2], 0) << 8) |
             std::max(p[i + 3], 0);
    return 4;
  }
  return 0;
}

// Codes apply from left to right on top of what the pen already has, so 0;1 clears everything and
// then sets bold. A missing parameter counts as 0, which makes a bare "m" sequence a reset.
void ApplySgr(const std::vector<int>& p, Rendition& r) {
  for (size_t i = 0; i < p.size(); ++i) {
    const int n = std::max(p[i], 0);
    if (n == 0)
      r = {};
    else if (n == 1)
      r.bold = true;
    else if (n == 4)
      r.underline = true;
    else if (n == 5)
      r.blink = true;
    else if (n == 7)
      r.reverse = true;
    else if (n == 8)
      r.hidden = true;
    else if (n == 22)
      r.bold = false;
    else if (n == 24)
      r.underline = false;
    else if (n == 25)
      r.blink = false;
    else if (n == 27)
      r.reverse = false;
    else if (n == 28)
      r.hidden = false;
    else if (n >= 30 && n <= 37)
      r.foreground = n - 30;
    else if (n >= 90 && n <= 97)
      r.foreground = n - 90 + 8;
    else if (n >= 40 && n <= 47)
      r.background = n - 40;
    else if (n >= 100 && n <= 107)
      r.background = n - 100 + 8;
    else if (n == 39)
      r.foreground = -1;
    else if (n == 49)
      r.background = -1;
    else if (n == 38)
      i += ExtendedColour(p, i + 1, r.foreground);
    else if (n == 48)
      i += ExtendedColour(p, i + 1, r.background);
  }
}

}  // namespace

Rendition RenditionOf(std::string_view sgr) {
  Rendition rendition;
  // Cuts off the two-byte introducer and the final byte, leaving "1;31" of a sequence that sets
  // bold red. Text under three bytes gives the default rendition.
  if (sgr.size() >= 3) ApplySgr(Parameters(sgr.substr(2, sgr.size() - 3)), rendition);
  return rendition;
}

Screen::Screen(int columns, int rows, Behaviour behaviour)
    : columns_(columns),
      rows_(rows),
      behaviour_(behaviour),
      cells_(static_cast<size_t>(columns * rows)),
      bottom_(rows - 1),
      right_(columns - 1) {}

std::string Screen::TakeReplies() {
  std::string replies;
  // The swap leaves the queue empty, so each reply is handed out once.
  replies.swap(replies_);
  return replies;
}

std::string Screen::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) text += At(column, row).text;
  return text;
}

void Screen::Feed(std::string_view bytes) {
  std::string joined;
  if (!unfinished_.empty()) {
    // `bytes` becomes a view of `joined`, which therefore has to live until the loop ends.
    joined = unfinished_ + std::string(bytes);
    unfinished_.clear();
    bytes = joined;
  }
  while (!bytes.empty()) {
    const auto c = static_cast<uint8_t>(bytes[0]);
    size_t used = 1;
    if (c == kEscape) {
      used = Sequence(bytes);
    } else if (c < 0x20 || c == 0x7F) {
      Control(static_cast<char>(c));
    } else {
      used = Utf8Length(c);
      if (used <= bytes.size()) Print(bytes.substr(0, used));
    }
    // Either Sequence returned 0 or a UTF-8 character is cut short. With E2h 82h at the end,
    // `used` is 3 but two bytes remain, so both wait for the next call.
    if (used == 0 || used > bytes.size()) {
      unfinished_ = std::string(bytes);
      return;
    }
    bytes.remove_prefix(used);
  }
}

// Returns the length of the sequence that starts `bytes`, 0 when it is not complete yet.
size_t Screen::Sequence(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  const char kind = bytes[1];
  if (kind == '[') {
    size_t end = 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    // Nothing has been carried out yet, so the next call can scan the sequence again from its
    // escape byte.
    if (end == bytes.size()) return 0;
    ControlSequence(bytes.substr(2, end - 2), bytes[end]);
    return end + 1;
  }
  if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
    // OSC, DCS, APC, PM: up to BEL or ST.
    for (size_t end = 2; end < bytes.size(); ++end) {
      // The string's content is dropped, and its terminator is counted in the length so that it is
      // not read as input of its own.
      if (bytes[end] == '\a') return end + 1;
      if (bytes[end] == kEscape && end + 1 < bytes.size() && bytes[end + 1] == '\\') return end + 2;
    }
    return 0;
  }
  if (std::string_view("()*+#%").find(kind) != std::string_view::npos) {
    // These take one more byte, as in ESC ( B. Skipping all three keeps the B from being printed.
    return bytes.size() >= 3 ? 3 : 0;
  }
  Escape(kind);
  return 2;
}

void Screen::Print(std::string_view character) {
  // A character in the last column leaves the cursor there and puts off the wrap until the next
  // character. A line that exactly fills the row and is followed by CR LF thus leaves no blank
  // row.
  if (pending_wrap_ && auto_wrap_) {
    column_ = 0;
    LineFeed();
  }
  pending_wrap_ = false;
  CellAt(column_, row_) = {std::string(character), pen_};
  if (column_ + 1 < columns_) {
    ++column_;
  } else {
    pending_wrap_ = true;
  }
}

void Screen::Control(char c) {
  switch (c) {
    case '\r':
      column_ = 0, pending_wrap_ = false;
      break;
    case '\n':
    case '\v':
    case '\f':
      LineFeed();
      break;
    case '\b':
      column_ = std::max(column_ - 1, 0), pending_wrap_ = false;
      break;
    case '\t':
      // Tab stops lie every 8 columns: from column 10 the cursor goes to 16. The last column is
      // the limit.
      column_ = std::min((column_ / 8 + 1) * 8, columns_ - 1);
      break;
    default:
      break;
  }
}

void Screen::Escape(char c) {
  switch (c) {
    case 'D':
      LineFeed();
      break;
    case 'E':
      column_ = 0, LineFeed();
      break;
    case 'M':
      ReverseLineFeed();
      break;
    case '7':
      saved_row_ = row_, saved_column_ = column_;
      break;
    case '8':
      row_ = saved_row_, column_ = saved_column_, pending_wrap_ = false;
      break;
    // A full reset assigns a fresh screen of the same size and behaviour, which also drops replies
    // not yet taken. Feed can go on afterwards because its view does not point into this object.
    case 'c':
      *this = Screen(columns_, rows_, behaviour_);
      break;
    default:
      break;  // keypad modes and the like change nothing on the screen
  }
}

void Screen::LineFeed() {
  pending_wrap_ = false;
  // Scrolling happens at the bottom of the scroll region, not of the screen. A cursor below the
  // region moves down to the last row and then stays there.
  if (row_ == bottom_ && InsideMargins()) {
    ScrollUp(top_, bottom_, 1);
  } else if (row_ + 1 < rows_) {
    ++row_;
  }
}

void Screen::ReverseLineFeed() {
  pending_wrap_ = false;
  if (row_ == top_ && InsideMargins()) {
    ScrollDown(top_, bottom_, 1);
  } else if (row_ > 0) {
    --row_;
  }
}

void Screen::Erase(int row, int first, int end) {
  // Erased cells take the pen's background but none of its other attributes, such as underline.
  Rendition erased;
  erased.background = pen_.background;
  // The range is clipped to the row, so callers may pass an end past the last column.
  for (int column = std::max(first, 0); column < std::min(end, columns_); ++column) {
    CellAt(column, row) = {" ", erased};
  }
}

void Screen::EraseMovedIn(int row, int first, int end) {
  // Blank cells that a shift brings in take the pen's background or the default rendition,
  // depending on the terminal being modelled.
  if (behaviour_.moved_in_cells_take_pen) return Erase(row, first, end);
  for (int column = std::max(first, 0); column < std::min(end, columns_); ++column) {
    CellAt(column, row) = {};
  }
}

// Delete and insert character work from the cursor to the right margin where the cursor is
// inside the margins, else to the row's end.
void Screen::DeleteCharacters(int count) {
  const int end = side_margins_mode_ && InsideMargins() ? right_ + 1 : columns_;
  auto row = cells_.begin() + row_ * columns_;
  // With 80 columns, the cursor at column 10 and a count of 3, 67 cells move: 13 to 79 go to 10 to
  // 76, and 77 to 79 become blank. A count past the end moves nothing and blanks the rest.
  const int moved = std::max(end - column_ - count, 0);
  std::copy_n(row + column_ + (end - column_ - moved), moved, row + column_);
  EraseMovedIn(row_, column_ + moved, end);
}

void Screen::InsertCharacters(int count) {
  const int end = side_margins_mode_ && InsideMargins() ? right_ + 1 : columns_;
  auto row = cells_.begin() + row_ * columns_;
  const int moved = std::max(end - column_ - count, 0);
  // The cells move right within one row, so copying starts at the far end. A forward copy would
  // overwrite cells it had yet to read.
  std::copy_backward(row + column_, row + column_ + moved, row + end);
  Erase(row_, column_, column_ + (end - column_ - moved));
}

// DECDC and DECIC: the columns from the cursor's to the right margin move left or right in
// every row of the scroll region, as each row's characters would; outside the margins and the
// region they do nothing.
void Screen::DeleteColumns(int count) {
  if (!InsideMargins() || row_ < top_ || row_ > bottom_) return;
  const int row = row_;
  // DeleteCharacters works on the cursor's row, so row_ itself steps through the region and is put
  // back afterwards.
  for (row_ = top_; row_ <= bottom_; ++row_) DeleteCharacters(count);
  row_ = row;
}

void Screen::InsertColumns(int count) {
  if (!InsideMargins() || row_ < top_ || row_ > bottom_) return;
  const int row = row_;
  for (row_ = top_; row_ <= bottom_; ++row_) {
    InsertCharacters(count);
    // InsertCharacters has blanked the gap with the pen's background, so it is blanked again where
    // moved-in cells keep the default.
    if (!behaviour_.moved_in_cells_take_pen) EraseMovedIn(row_, column_, column_ + count);
  }
  row_ = row;
}

// Scrolling moves the cells between the left and right margins only.
void Screen::ScrollUp(int top, int bottom, int count) {
  const int width = right_ - left_ + 1;
  for (int i = 0; i < count; ++i) {
    // Going from the top down reads each row before it is overwritten. ScrollDown goes from the
    // bottom up for the same reason.
    for (int row = top; row < bottom; ++row) {
      std::copy_n(cells_.begin() + (row + 1) * columns_ + left_, width,
                  cells_.begin() + row * columns_ + left_);
    }
    EraseMovedIn(bottom, left_, right_ + 1);
  }
}

void Screen::ScrollDown(int top, int bottom, int count) {
  const int width = right_ - left_ + 1;
  for (int i = 0; i < count; ++i) {
    for (int row = bottom; row > top; --row) {
      std::copy_n(cells_.begin() + (row - 1) * columns_ + left_, width,
                  cells_.begin() + row * columns_ + left_);
    }
    EraseMovedIn(top, left_, right_ + 1);
  }
}

// DECRPM for DECRQM: 1 set, 2 reset, 0 for a mode the model does not have.
void Screen::ReportMode(int mode) {
  int state = 0;
  if (mode == 69 && behaviour_.side_margins) state = side_margins_mode_ ? 1 : 2;
  replies_ += "\x1b[?" + std::to_string(mode) + ';' + std::to_string(state) + "$y";
}

void Screen::Mode(std::string_view parameters, bool set) {
  // Modes without the '?' prefix are ignored.
  if (parameters.empty() || parameters[0] != '?') return;
  for (const int mode : Parameters(parameters.substr(1))) {
    if (mode == 1) application_cursor_keys_ = set;
    if (mode == 7) auto_wrap_ = set;
    // Switching side margins on or off puts them back to the full width, so old margins do not
    // linger.
    if (mode == 69 && behaviour_.side_margins)
      side_margins_mode_ = set, left_ = 0, right_ = columns_ - 1;
    // The model has one grid and no second buffer, so going to the alternate screen and coming
    // back both clear it. The pen is set to its default meanwhile to give the blanks the default
    // background.
    if (mode == 1049 || mode == 1047 || mode == 47) {
      Rendition saved = pen_;
      pen_ = {};
      for (int row = 0; row < rows_; ++row) Erase(row, 0, columns_);
      pen_ = saved;
    }
  }
}

void Screen::ControlSequence(std::string_view parameters, char final_byte) {
  const bool private_mode = !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>' ||
                                                    parameters[0] == '<' || parameters[0] == '=');
  const std::vector<int> p = Parameters(private_mode ? parameters.substr(1) : parameters);
  const bool intermediate =
      !parameters.empty() && (parameters.back() == ' ' || parameters.back() == '$');
  if (intermediate && private_mode && final_byte == 'p') ReportMode(std::max(p[0], 0));
  if (intermediate) return;  // DECSCUSR, DECRQM and kin: nothing on the screen
  if (!parameters.empty() && parameters.back() == '\'') {
    // Column deletion and insertion need side margins switched on.
    if (side_margins_mode_ && final_byte == '~') DeleteColumns(Or(p, 0, 1));
    if (side_margins_mode_ && final_byte == '}') InsertColumns(Or(p, 0, 1));
    return;
  }
  const int n = Or(p, 0, 1);
  pending_wrap_ = false;
  switch (final_byte) {
    case 'A':
      row_ = std::max(row_ - n, 0);
      break;
    case 'B':
      row_ = std::min(row_ + n, rows_ - 1);
      break;
    case 'C':
      column_ = std::min(column_ + n, columns_ - 1);
      break;
    case 'D':
      column_ = std::max(column_ - n, 0);
      break;
    case 'G':
      // Positions count from 1 in the sequence and from 0 here: 200 on an 80-column screen gives
      // column 79.
      column_ = std::min(n, columns_) - 1;
      break;
    case 'd':
      row_ = std::min(n, rows_) - 1;
      break;
    case 'H':
    case 'f':
      row_ = std::min(Or(p, 0, 1), rows_) - 1;
      column_ = std::min(Or(p, 1, 1), columns_) - 1;
      break;
    case 'J': {
      const int mode = std::max(p[0], 0);
      if (mode == 0) Erase(row_, column_, columns_);
      if (mode == 1) Erase(row_, 0, column_ + 1);
      for (int row = 0; row < rows_; ++row) {
        // Clears the whole rows beyond the cursor's own, which was handled in part above. Mode 2
        // and higher clear every row.
        if ((mode == 0 && row > row_) || (mode == 1 && row < row_) || mode >= 2) {
          Erase(row, 0, columns_);
        }
      }
      break;
    }
    case 'K': {
      const int mode = std::max(p[0], 0);
      Erase(row_, mode == 0 ? column_ : 0, mode == 1 ? column_ + 1 : columns_);
      break;
    }
    case 'X':
      Erase(row_, column_, column_ + n);
      break;
    case 'P':
      DeleteCharacters(n);
      break;
    case '@':
      InsertCharacters(n);
      break;
    case 'L':
      // Inserting lines scrolls down just the part of the region from the cursor's row, so rows
      // above it stay. With the cursor outside the region nothing happens.
      if (row_ >= top_ && row_ <= bottom_) ScrollDown(row_, bottom_, n);
      break;
    case 'M':
      if (row_ >= top_ && row_ <= bottom_) ScrollUp(row_, bottom_, n);
      break;
    case 'S':
      if (!private_mode) ScrollUp(top_, bottom_, n);
      break;
    case 'T':
      if (!private_mode) ScrollDown(top_, bottom_, n);
      break;
    case 'r':
      if (private_mode) break;
      top_ = Or(p, 0, 1) - 1;
      bottom_ = std::min(Or(p, 1, rows_), rows_) - 1;
      // A region needs at least two rows: 10;5 or 5;5 brings back the full screen.
      if (top_ >= bottom_) top_ = 0, bottom_ = rows_ - 1;
      row_ = column_ = 0;
      break;
    case 's':
      if (private_mode || !side_margins_mode_) break;  // else it saves the cursor: not kept
      left_ = Or(p, 0, 1) - 1;
      right_ = std::min(Or(p, 1, columns_), columns_) - 1;
      if (left_ >= right_) left_ = 0, right_ = columns_ - 1;
      row_ = column_ = 0;
      break;
    case 'm':
      if (!private_mode) ApplySgr(p, pen_);
      break;
    case 'h':
    case 'l':
      // Mode gets the raw text because it looks for the '?' itself.
      Mode(parameters, final_byte == 'h');
      break;
    case 'n':
      if (!private_mode && p[0] == 6) {
        // The report counts from 1, so a cursor in the top left corner is sent as 1;1.
        replies_ += "\x1b[" + std::to_string(row_ + 1) + ';' + std::to_string(column_ + 1) + 'R';
      }
      break;
    case 'c':
      if (!private_mode && std::max(p[0], 0) == 0) replies_ += "\x1b[?62;22c";
      break;
    default:
      break;
  }
}

}  // namespace terminal_model
