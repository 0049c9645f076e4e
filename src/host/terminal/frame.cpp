#include "host/terminal/frame.h"

#include <algorithm>
#include <string>

#include "host/terminal/cp437.h"
#include "machine/display_source.h"
#include "machine/glyph_renderings.h"

namespace host {

namespace {

// How each of the 256 codes is shown at the moment: its cell in attribute 0.
struct CodeLook {
  TerminalCell cell;
  bool reverse = false;
};

std::array<CodeLook, 256> LookOfCodes(const pc::DisplaySource& vga,
                                      const pc::GlyphRenderings& renderings,
                                      std::span<const uint8_t> stock_font, bool legacy_symbols,
                                      TerminalCharset charset) {
  const auto height = static_cast<size_t>(vga.geometry().character_height);
  std::array<CodeLook, 256> looks;
  for (int code = 0; code < 256; ++code) {
    CodeLook& look = looks[static_cast<size_t>(code)];
    look.cell = TerminalCell(Cp437ForTerminal(static_cast<uint8_t>(code), charset), Pen{0});
    if (charset != TerminalCharset::kUtf8) continue;
    const auto offset = static_cast<size_t>(code) * height;
    if (height > pc::DisplaySource::kGlyphSlotBytes || stock_font.size() < offset + height)
      continue;
    const auto slot = vga.GlyphSlot(static_cast<uint8_t>(code));
    const std::span<const uint8_t> shape(slot.data(), height);
    if (std::equal(shape.begin(), shape.end(), stock_font.begin() + static_cast<long>(offset))) {
      continue;
    }
    if (const pc::GlyphRendering* rendering = renderings.Find(shape)) {
      const bool common = !legacy_symbols && !rendering->common_text.empty();
      look.cell = TerminalCell(common ? rendering->common_text : rendering->text, Pen{0});
      look.reverse = rendering->reverse;
    }
  }
  return looks;
}

// The CRT controller draws the cursor from its start to its end scan line; one that starts in
// the lower third of the cell reads as an underline, and one whose start lies below its end is
// not drawn at all.
TerminalCursor ReadCursor(const pc::DisplaySource& vga) {
  const pc::DisplaySource::Cursor cursor = vga.cursor();
  const auto& geometry = vga.geometry();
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
  const auto& geometry = vga.geometry();
  const auto looks = LookOfCodes(vga, renderings, stock_font, legacy_symbols, charset);
  Frame frame;
  frame.columns = geometry.columns;
  frame.rows = geometry.rows;
  frame.colours = {depth, geometry.monochrome, vga.blink_enabled()};
  frame.cursor = ReadCursor(vga);
  frame.cells.reserve(static_cast<size_t>(geometry.columns * geometry.rows));
  for (int cell = 0; cell < geometry.columns * geometry.rows; ++cell) {
    const CodeLook& look = looks[vga.CharacterAt(cell)];
    frame.cells.push_back(look.cell.WithPen(Pen{vga.AttributeAt(cell), look.reverse}));
  }
  return frame;
}

Frame CroppedFrame(Frame frame, int columns, int rows) {
  if (columns >= frame.columns && rows >= frame.rows) return frame;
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
