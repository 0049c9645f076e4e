#include "host/terminal/frame_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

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

bool SameCode(pc::DisplaySource::CellCode a, pc::DisplaySource::CellCode b) {
  return a.character == b.character && a.attribute == b.attribute;
}

// The first of `codes` that differs from the code kept for its cell; the end where none does.
// Codes that stayed are passed a block at a time.
size_t FirstChangedCode(std::span<const pc::DisplaySource::CellCode> codes,
                        const pc::DisplaySource::CellCode* kept) {
  constexpr size_t kBlock = 16;
  size_t i = 0;
  while (codes.size() - i >= kBlock &&
         std::memcmp(&codes[i], kept + i, kBlock * sizeof kept[i]) == 0) {
    i += kBlock;
  }
  while (i < codes.size() && SameCode(codes[i], kept[i])) ++i;
  return i;
}

// One past the last of `codes` from `first` on that differs from the code kept for its cell.
size_t ChangedCodesEnd(std::span<const pc::DisplaySource::CellCode> codes,
                       const pc::DisplaySource::CellCode* kept, size_t first) {
  size_t end = codes.size();
  while (end > first && SameCode(codes[end - 1], kept[end - 1])) --end;
  return end;
}

}  // namespace

const Frame& FrameReader::Read(const pc::DisplaySource& display,
                               const pc::GlyphRenderings& renderings,
                               std::span<const uint8_t> stock_font, ColourDepth depth,
                               bool legacy_symbols, TerminalCharset charset) {
  const auto& geometry = display.geometry();
  const CodeLookTable& looks = looks_.For(display, renderings, stock_font, legacy_symbols, charset);
  const ColourSettings colours{depth, geometry.monochrome, display.blink_enabled()};
  const int count = geometry.columns * geometry.rows;
  const bool same_basis = SameBasis(geometry.columns, geometry.rows, colours);
  if (!same_basis) {
    last_.cells.assign(static_cast<size_t>(count), TerminalCell());
    codes_.assign(static_cast<size_t>(count), {});
    last_looks_changes_ = looks_.changes();
  }
  // The cells come from the display a widest row at a time. On the same basis an unchanged
  // code converts to the cell it has, so the codes from a block's first change to its last are
  // converted in one plain loop.
  std::array<pc::DisplaySource::CellCode, pc::DisplaySource::kMaxColumns> block;
  for (int first = 0; first < count; first += static_cast<int>(block.size())) {
    const auto codes = std::span(block).first(
        static_cast<size_t>(std::min(count - first, static_cast<int>(block.size()))));
    display.ReadCells(first, codes);
    pc::DisplaySource::CellCode* kept = codes_.data() + first;
    const size_t from = same_basis ? FirstChangedCode(codes, kept) : 0;
    if (from == codes.size()) continue;
    const size_t to = same_basis ? ChangedCodesEnd(codes, kept, from) : codes.size();
    TerminalCell* cells = last_.cells.data() + first;
    for (size_t i = from; i < to; ++i) {
      const pc::DisplaySource::CellCode code = codes[i];
      kept[i] = code;
      const CodeLook& look = looks[code.character];
      cells[i] = look.cell.WithPen(Pen{code.attribute, look.reverse});
    }
  }
  last_.columns = geometry.columns;
  last_.rows = geometry.rows;
  last_.colours = colours;
  last_.cursor = ReadCursor(display);
  return last_;
}

bool FrameReader::SameBasis(int columns, int rows, const ColourSettings& colours) const {
  return !codes_.empty() && last_.columns == columns && last_.rows == rows &&
         last_.colours == colours && last_looks_changes_ == looks_.changes();
}

}  // namespace host
