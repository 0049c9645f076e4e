#include "host/terminal/frame.h"

#include <algorithm>
#include <string>

#include "host/terminal/frame_reader.h"

namespace host {

TerminalCell::TerminalCell(std::string_view text, Pen pen) : pen_(pen) {
  // A text too long for the cell is cut where a character begins, never inside one.
  size_t size = std::min(text.size(), kCapacity);
  while (size < text.size() && size > 0 && (static_cast<uint8_t>(text[size]) & 0xC0) == 0x80) {
    --size;
  }
  size_ = static_cast<uint8_t>(size);
  std::copy_n(text.begin(), size_, text_.begin());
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
