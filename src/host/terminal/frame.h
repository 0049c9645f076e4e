#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/terminal/colour.h"
#include "host/terminal/cp437.h"

namespace pc {
class GlyphRenderings;
class DisplaySource;
}  // namespace pc

namespace host {

// What one terminal cell shows: the UTF-8 of one character and the pen it is drawn with, in
// one 64-bit word. A text of up to kInline bytes is held in the cell; a longer one (a redefined
// glyph's rendering) is interned in a table of long texts and the cell holds its index there, and
// its size either way. Equal cells have equal bytes (the bytes past a text are always zero, one
// text has one index, and a cell has no padding), so that runs of cells compare as bytes.
class alignas(8) TerminalCell {
 public:
  static constexpr size_t kCapacity = 14;  // the longest text a cell holds
  static constexpr size_t kInline = 5;

  TerminalCell() = default;
  TerminalCell(std::string_view text, Pen pen);

  // Valid for the life of the process where the text is interned, as long as the cell otherwise.
  std::string_view text() const {
    if (size_ <= kInline) return {text_.data(), size_};
    return {InternedText(InternedIndex()), size_};
  }
  // The text's length, known without looking up a long text.
  size_t text_size() const { return size_; }
  const Pen& pen() const { return pen_; }
  TerminalCell WithPen(Pen pen) const {
    TerminalCell cell = *this;
    cell.pen_ = pen;
    return cell;
  }
  bool operator==(const TerminalCell& other) const { return Word() == other.Word(); }

 private:
  static const char* InternedText(uint32_t index);
  uint32_t InternedIndex() const {
    uint32_t index;
    std::memcpy(&index, text_.data(), sizeof index);
    return index;
  }
  uint64_t Word() const {
    uint64_t word;
    std::memcpy(&word, this, sizeof word);
    return word;
  }

  std::array<char, kInline> text_{' '};  // or the index of a text longer than kInline
  uint8_t size_ = 1;
  Pen pen_;
};

struct TerminalCursor {
  int row = 0;
  int column = 0;
  bool visible = false;
  bool underline = false;  // an underline cursor rather than a block
  bool operator==(const TerminalCursor&) const = default;
};

static_assert(std::has_unique_object_representations_v<TerminalCell>);
static_assert(sizeof(TerminalCell) == 8, "compared as one word");

// Whether a cell is a blank, tested on every cell of a frame: a comparison of the one
// character, not of strings.
inline bool IsBlank(const TerminalCell& cell) {
  return cell.text_size() == 1 && cell.text().front() == ' ';
}

// Whether `count` cells from `a` and from `b` are the same, compared as bytes.
inline bool SameCells(const TerminalCell* a, const TerminalCell* b, int count) {
  return std::memcmp(a, b, sizeof(TerminalCell) * static_cast<size_t>(count)) == 0;
}

// The first of columns [column, end) in which the rows of cells `a` and `b` differ; `end` where
// they are the same. Equal stretches are passed a block of cells at a time, compared as bytes,
// which costs a fraction of comparing them cell by cell.
inline int FirstDifference(const TerminalCell* a, const TerminalCell* b, int column, int end) {
  constexpr int kBlock = 8;
  while (end - column >= kBlock && SameCells(a + column, b + column, kBlock)) column += kBlock;
  while (column < end && a[column] == b[column]) ++column;
  return column;
}

// The last of columns [first, last] in which the rows of cells `a` and `b` differ; first - 1
// where they are the same.
inline int LastDifference(const TerminalCell* a, const TerminalCell* b, int first, int last) {
  constexpr int kBlock = 8;
  while (last - first + 1 >= kBlock &&
         SameCells(a + last - kBlock + 1, b + last - kBlock + 1, kBlock)) {
    last -= kBlock;
  }
  while (last >= first && a[last] == b[last]) --last;
  return last;
}

// Columns [first, end) of a row; empty where first == end.
struct ColumnSpan {
  int first = 0;
  int end = 0;
  bool operator==(const ColumnSpan&) const = default;
};

// Where a frame may differ from an earlier one, the frame numbered `since` (see Frame::number):
// each row's cells outside its span are that frame's. Nothing is known where `since` is 0.
struct FrameChanges {
  uint64_t since = 0;
  std::vector<ColumnSpan> rows;
};

// The picture the terminal is to show: the machine's text screen, cell by cell.
struct Frame {
  int columns = 0;
  int rows = 0;
  std::vector<TerminalCell> cells;  // row after row
  TerminalCursor cursor;
  ColourSettings colours;
  // A frame reader numbers its frames, each number used once in the process, and tells how each
  // differs from the frame it read before, so that a painter that showed that one need compare
  // only what changed; 0 for a frame made otherwise.
  uint64_t number = 0;
  FrameChanges changes;

  const TerminalCell& At(int column, int row) const {
    return cells[static_cast<size_t>(row * columns + column)];
  }
};

// The rows in which `a` and `b`, frames of one size, differ, top to bottom: each row compared
// whole, as bytes, or only in its span of `changes` where given (how `b` differs from `a`).
std::vector<int> DifferingRows(const Frame& a, const Frame& b,
                               const FrameChanges* changes = nullptr);

// The columns of row `row` in which a frame may differ where its `changes` are given: their span
// for the row; otherwise the whole row of `columns`.
inline ColumnSpan SpanToCompare(const FrameChanges* changes, int row, int columns) {
  return changes != nullptr ? changes->rows[static_cast<size_t>(row)] : ColumnSpan{0, columns};
}

// The changes of `frame` where they are counted from the frame numbered `shown`; nil otherwise.
inline const FrameChanges* ChangesSince(const Frame& frame, uint64_t shown) {
  return shown != 0 && frame.changes.since == shown ? &frame.changes : nullptr;
}

// Reads the machine's display: characters and attributes from planes 0 and 1, each code shown
// as its code page 437 character unless its shape in plane 2 differs from `stock_font` (the
// ROM shapes at the current character height, 256 glyphs of that many rows) and a rendering is
// registered for the shape it has (its common text where the rendering has one and the
// terminal does not draw the symbols for legacy computing); the cursor from the CRT controller.
// A terminal sent only 7-bit characters (`charset`) is sent each code as that set has it, and
// no rendering, which is UTF-8. It works out how each code looks for this one frame; a
// FrameReader keeps that between frames.
Frame ReadFrame(const pc::DisplaySource& vga, const pc::GlyphRenderings& renderings,
                std::span<const uint8_t> stock_font, ColourDepth depth, bool legacy_symbols,
                TerminalCharset charset = TerminalCharset::kUtf8);

// Whether the whole of `frame` fits a terminal of `columns` by `rows`.
inline bool FitsTerminal(const Frame& frame, int columns, int rows) {
  return columns >= frame.columns && rows >= frame.rows;
}

// The part of `frame` that fits a terminal of `columns` by `rows`; a terminal smaller than the
// machine's screen (narrower than the smallest text mode) shows its top left.
Frame CroppedFrame(const Frame& frame, int columns, int rows);

}  // namespace host
