#include "host/terminal/frame.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "host/terminal/frame_reader.h"

namespace host {

namespace {

// The texts too long to be held in a cell, each once, in the order first shown. The table only
// grows and lives for the process, so that a cell's view of its text never dangles; it is bounded
// by the distinct long texts the host ever shows: the renderings registered for redefined glyphs
// and the line-drawing characters as a 7-bit terminal is sent them. The host draws from one
// thread, so the table needs no lock.
class LongTexts {
 public:
  uint32_t Intern(std::string_view text) {
    const auto found = indices_.find(text);
    if (found != indices_.end()) return found->second;
    const auto index = static_cast<uint32_t>(texts_.size());
    indices_.emplace(texts_.emplace_back(text), index);
    return index;
  }
  std::string_view At(uint32_t index) const { return texts_[index]; }

 private:
  std::deque<std::string> texts_;  // a deque's elements stay where they are as it grows
  std::unordered_map<std::string_view, uint32_t> indices_;
};

LongTexts& TheLongTexts() {
  static LongTexts texts;
  return texts;
}

}  // namespace

TerminalCell::TerminalCell(std::string_view text, Pen pen) : text_{}, pen_(pen) {
  // A text too long for the cell is cut where a character begins, never inside one.
  size_t size = std::min(text.size(), kCapacity);
  while (size < text.size() && size > 0 && (static_cast<uint8_t>(text[size]) & 0xC0) == 0x80) {
    --size;
  }
  size_ = static_cast<uint8_t>(size);
  if (size <= kInline) {
    std::copy_n(text.begin(), size, text_.begin());
    return;
  }
  const uint32_t index = TheLongTexts().Intern(text.substr(0, size));
  std::memcpy(text_.data(), &index, sizeof index);
}

const char* TerminalCell::InternedText(uint32_t index) {
  return TheLongTexts().At(index).data();
}

Frame ReadFrame(const pc::DisplaySource& vga, const pc::GlyphRenderings& renderings,
                std::span<const uint8_t> stock_font, ColourDepth depth, bool legacy_symbols,
                TerminalCharset charset) {
  return FrameReader().Read(vga, renderings, stock_font, depth, legacy_symbols, charset);
}

std::vector<int> DifferingRows(const Frame& a, const Frame& b, const FrameChanges* changes) {
  std::vector<int> rows;
  for (int row = 0; row < a.rows; ++row) {
    const ColumnSpan span = SpanToCompare(changes, row, a.columns);
    const size_t first = static_cast<size_t>(row * a.columns + span.first);
    if (span.first < span.end &&
        !SameCells(&a.cells[first], &b.cells[first], span.end - span.first)) {
      rows.push_back(row);
    }
  }
  return rows;
}

Frame CroppedFrame(const Frame& frame, int columns, int rows) {
  if (FitsTerminal(frame, columns, rows)) return frame;
  Frame cropped;
  cropped.columns = std::min(columns, frame.columns);
  cropped.rows = std::min(rows, frame.rows);
  cropped.colours = frame.colours;
  cropped.cursor = frame.cursor;
  cropped.cursor.visible = frame.cursor.visible && frame.cursor.row < cropped.rows &&
                           frame.cursor.column < cropped.columns;
  for (int row = 0; row < cropped.rows; ++row) {
    for (int column = 0; column < cropped.columns; ++column) {
      cropped.cells.push_back(frame.At(column, row));
    }
  }
  return cropped;
}

}  // namespace host
