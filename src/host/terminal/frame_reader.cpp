#include "host/terminal/frame_reader.h"

#include <algorithm>
#include <array>

#include "machine/display_source.h"

namespace host {

namespace {

// The CRT controller draws the cursor from its start to its end scan line; one that starts in
// the lower third of the cell reads as an underline, and one whose start lies below its end is
// not drawn at all.
TerminalCursor ReadCursor(const pc::DisplaySource& display) {
  const pc::DisplaySource::Cursor cursor = display.cursor();
  const auto& geometry = display.geometry();
  TerminalCursor shown;
  shown.row = cursor.row;
  shown.column = cursor.column;
  shown.visible = cursor.visible && cursor.start_line <= cursor.end_line && cursor.row >= 0 &&
                  cursor.row < geometry.rows && cursor.column >= 0 &&
                  cursor.column < geometry.columns;
  shown.underline = cursor.start_line * 3 >= geometry.character_height * 2;
  return shown;
}

}  // namespace

Frame FrameReader::Read(const pc::DisplaySource& display, const pc::GlyphRenderings& renderings,
                        std::span<const uint8_t> stock_font, ColourDepth depth, bool legacy_symbols,
                        TerminalCharset charset) {
  const auto& geometry = display.geometry();
  const CodeLookTable& looks = looks_.For(display, renderings, stock_font, legacy_symbols, charset);
  Frame frame;
  frame.columns = geometry.columns;
  frame.rows = geometry.rows;
  frame.colours = {depth, geometry.monochrome, display.blink_enabled()};
  frame.cursor = ReadCursor(display);
  const int count = geometry.columns * geometry.rows;
  frame.cells.reserve(static_cast<size_t>(count));
  // The cells come from the display a widest row at a time.
  std::array<pc::DisplaySource::CellCode, pc::DisplaySource::kMaxColumns> block;
  for (int first = 0; first < count; first += static_cast<int>(block.size())) {
    const auto codes = std::span(block).first(
        static_cast<size_t>(std::min(count - first, static_cast<int>(block.size()))));
    display.ReadCells(first, codes);
    for (const pc::DisplaySource::CellCode code : codes) {
      const CodeLook& look = looks[code.character];
      frame.cells.push_back(look.cell.WithPen(Pen{code.attribute, look.reverse}));
    }
  }
  return frame;
}

}  // namespace host
