#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/terminal/code_looks.h"
#include "host/terminal/colour.h"
#include "host/terminal/frame.h"
#include "machine/display_source.h"

namespace host {

// Reads the machine's display into frames, keeping how each code looks from one frame to the
// next (see ReadFrame for what a frame shows), and the last frame with the codes it came from:
// a frame converts again only the cells whose character or attribute changed, so that a step
// of an animation costs what it changed, not the whole screen, and a row whose codes are those
// a neighbouring row had takes that row's cells over, so that a scroll by one row converts only
// the row it brings in. Anything else that decides how cells show (the looks of the codes, the
// geometry, the colours) converts the frame whole. Each frame tells where it may differ from the
// one read before (see Frame::changes): the columns of each row from its first changed code to
// its last, or, for a row taken over, to the row's end.
class FrameReader {
 public:
  // The frame stays the reader's own, valid until the next read: a frame handed over without a
  // copy, which at the larger screens would cost more than a step's change.
  const Frame& Read(const pc::DisplaySource& display, const pc::GlyphRenderings& renderings,
                    std::span<const uint8_t> stock_font, ColourDepth depth, bool legacy_symbols,
                    TerminalCharset charset = TerminalCharset::kUtf8);

 private:
  struct Rows {
    size_t width;
    size_t count;
  };

  static uint64_t NewFrameNumber();
  bool SameBasis(int columns, int rows, const ColourSettings& colours) const;
  void UpdateRows(const CodeLookTable& looks, const Rows& rows);
  int MoveOfFirstMovedRow(const Rows& rows) const;
  bool HoldsKeptCodes(const Rows& rows, size_t row, size_t kept, size_t from) const;
  size_t RowFrom(const Rows& rows, size_t row, size_t kept) const;
  std::span<const pc::DisplaySource::CellCode> IncomingRow(const Rows& rows, size_t row) const;
  void TakeRow(const Rows& rows, size_t row, size_t source);
  void ConvertRow(const CodeLookTable& looks, const Rows& rows, size_t row, size_t from, size_t to);

  CodeLooks looks_;
  Frame last_;
  std::vector<pc::DisplaySource::CellCode> codes_;     // of each cell of last_
  std::vector<pc::DisplaySource::CellCode> incoming_;  // the display's codes being read
  std::vector<size_t> changes_from_;  // each row's first incoming code that differs from its own
  uint64_t last_looks_changes_ = 0;   // the looks' changes when last_ was read
};

}  // namespace host
