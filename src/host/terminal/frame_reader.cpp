#include "host/terminal/frame_reader.h"

#include <algorithm>
#include <atomic>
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

constexpr size_t kCodeBlock = 16;

bool SameCodes(const pc::DisplaySource::CellCode* a, const pc::DisplaySource::CellCode* b,
               size_t count) {
  return std::memcmp(a, b, count * sizeof *a) == 0;
}

// The first of `codes` that differs from the code kept for its cell; the end where none does.
// A row that stayed, as most rows of a large screen do from one step of an animation to the
// next, is passed in one comparison; in a row that changed, codes that stayed are passed a
// block at a time.
size_t FirstChangedCode(std::span<const pc::DisplaySource::CellCode> codes,
                        const pc::DisplaySource::CellCode* kept) {
  if (SameCodes(codes.data(), kept, codes.size())) return codes.size();
  size_t i = 0;
  while (codes.size() - i >= kCodeBlock && SameCodes(&codes[i], kept + i, kCodeBlock)) {
    i += kCodeBlock;
  }
  while (i < codes.size() && SameCode(codes[i], kept[i])) ++i;
  return i;
}

// One past the last of `codes` from `first` on that differs from the code kept for its cell.
size_t ChangedCodesEnd(std::span<const pc::DisplaySource::CellCode> codes,
                       const pc::DisplaySource::CellCode* kept, size_t first) {
  size_t end = codes.size();
  while (end - first >= kCodeBlock &&
         SameCodes(&codes[end - kCodeBlock], kept + end - kCodeBlock, kCodeBlock)) {
    end -= kCodeBlock;
  }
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
  incoming_.resize(static_cast<size_t>(count));
  display.ReadCells(0, incoming_);
  const Rows rows{static_cast<size_t>(geometry.columns), static_cast<size_t>(geometry.rows)};
  const uint64_t before = last_.number;
  last_.changes.rows.resize(rows.count);
  if (!same_basis) {
    for (size_t row = 0; row < rows.count; ++row) ConvertRow(looks, rows, row, 0, rows.width);
  } else {
    UpdateRows(looks, rows);
  }
  last_.number = NewFrameNumber();
  last_.changes.since = same_basis ? before : 0;
  last_.columns = geometry.columns;
  last_.rows = geometry.rows;
  last_.colours = colours;
  last_.cursor = ReadCursor(display);
  return last_;
}

// A scroll by one row leaves most changed rows holding what the row beside them held. Such a
// row takes that row's cells over instead of converting its codes, which it can only while
// that row still holds them: rows moved up are taken in increasing order, rows moved down in
// decreasing order. One direction is taken per frame, the first one a changed row shows; a row
// moved the other way converts.
void FrameReader::UpdateRows(const CodeLookTable& looks, const Rows& rows) {
  // A row is written only after its own first change is known, so each is found once.
  changes_from_.resize(rows.count);
  for (size_t row = 0; row < rows.count; ++row) changes_from_[row] = RowFrom(rows, row, row);
  const int step = MoveOfFirstMovedRow(rows);
  const auto update = [&](size_t row) {
    const size_t from = changes_from_[row];
    ColumnSpan& changed = last_.changes.rows[row];
    changed = {static_cast<int>(from), static_cast<int>(from)};
    if (from == rows.width) return;
    const size_t source = row + static_cast<size_t>(step);
    if (step != 0 && source < rows.count && HoldsKeptCodes(rows, row, source, from)) {
      TakeRow(rows, row, source);
      changed.end = static_cast<int>(rows.width);
      return;
    }
    const size_t at = row * rows.width;
    const size_t end = ChangedCodesEnd(IncomingRow(rows, row), codes_.data() + at, from);
    ConvertRow(looks, rows, row, from, end);
    changed.end = static_cast<int>(end);
  };
  if (step < 0) {
    for (size_t row = rows.count; row-- > 0;) update(row);
  } else {
    for (size_t row = 0; row < rows.count; ++row) update(row);
  }
}

// +1 where the first changed row that holds a neighbour's kept codes holds those of the row
// below (content moved up), -1 where it holds those of the row above, 0 where none does.
int FrameReader::MoveOfFirstMovedRow(const Rows& rows) const {
  for (size_t row = 0; row < rows.count; ++row) {
    const size_t from = changes_from_[row];
    if (from == rows.width) continue;
    if (row + 1 < rows.count && HoldsKeptCodes(rows, row, row + 1, from)) return 1;
    if (row > 0 && HoldsKeptCodes(rows, row, row - 1, from)) return -1;
  }
  return 0;
}

// Whether the incoming codes of `row`, which first differ from its own kept codes at `from`,
// are those kept for the row `kept`. The code at `from` tells most rows that did not move, as
// the growing box of an animation, before the whole row is compared.
bool FrameReader::HoldsKeptCodes(const Rows& rows, size_t row, size_t kept, size_t from) const {
  return SameCode(incoming_[row * rows.width + from], codes_[kept * rows.width + from]) &&
         RowFrom(rows, row, kept) == rows.width;
}

// The first column at which the incoming codes of `row` differ from the codes kept for `kept`.
size_t FrameReader::RowFrom(const Rows& rows, size_t row, size_t kept) const {
  return FirstChangedCode(IncomingRow(rows, row), codes_.data() + kept * rows.width);
}

std::span<const pc::DisplaySource::CellCode> FrameReader::IncomingRow(const Rows& rows,
                                                                      size_t row) const {
  return std::span(incoming_).subspan(row * rows.width, rows.width);
}

void FrameReader::TakeRow(const Rows& rows, size_t row, size_t source) {
  std::copy_n(codes_.begin() + static_cast<std::ptrdiff_t>(source * rows.width), rows.width,
              codes_.begin() + static_cast<std::ptrdiff_t>(row * rows.width));
  std::copy_n(last_.cells.begin() + static_cast<std::ptrdiff_t>(source * rows.width), rows.width,
              last_.cells.begin() + static_cast<std::ptrdiff_t>(row * rows.width));
}

// Numbers are never used twice, so that a painter given frames of more than one reader never
// takes one reader's changes for the other's.
uint64_t FrameReader::NewFrameNumber() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// Converts the incoming codes of `row` from column `from` up to `to`, keeping them.
void FrameReader::ConvertRow(const CodeLookTable& looks, const Rows& rows, size_t row, size_t from,
                             size_t to) {
  const size_t at = row * rows.width;
  const pc::DisplaySource::CellCode* codes = incoming_.data() + at;
  pc::DisplaySource::CellCode* kept = codes_.data() + at;
  TerminalCell* cells = last_.cells.data() + at;
  for (size_t i = from; i < to; ++i) {
    const pc::DisplaySource::CellCode code = codes[i];
    kept[i] = code;
    const CodeLook& look = looks[code.character];
    cells[i] = look.cell.WithPen(Pen{code.attribute, look.reverse});
  }
}

bool FrameReader::SameBasis(int columns, int rows, const ColourSettings& colours) const {
  return !codes_.empty() && last_.columns == columns && last_.rows == rows &&
         last_.colours == colours && last_looks_changes_ == looks_.changes();
}

}  // namespace host
