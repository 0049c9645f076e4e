#include "host/terminal/frame_reader.h"

#include <algorithm>
#include <cstring>

#include "machine/glyph_renderings.h"

namespace host {

namespace {

constexpr size_t kShapeBytes = 256 * pc::DisplaySource::kGlyphSlotBytes;

// The bytes of planes 0 and 1 that the screen's cells take: cell n at byte 2n.
std::span<const uint8_t> TextBytes(const pc::DisplaySource& vga, int plane) {
  const auto& geometry = vga.geometry();
  const auto bytes = static_cast<size_t>(geometry.columns * geometry.rows * 2);
  return vga.Plane(plane).first(std::min(bytes, vga.Plane(plane).size()));
}

bool Same(std::span<const uint8_t> a, const std::vector<uint8_t>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const Frame& FrameReader::Read(const pc::DisplaySource& vga, std::span<const uint8_t> stock_font,
                               ColourDepth depth, bool legacy_symbols, TerminalCharset charset) {
  const Basis basis{vga.geometry(),
                    {depth, vga.geometry().monochrome, vga.blink_enabled()},
                    legacy_symbols,
                    charset,
                    vga.glyph_renderings().version(),
                    stock_font.data()};
  const auto shapes = vga.Plane(2).first(kShapeBytes);
  if (basis_ != basis || !Same(shapes, shapes_)) {
    basis_ = basis;
    looks_ = LookOfCodes(vga, vga.glyph_renderings(), stock_font, legacy_symbols, charset);
    frame_ = ReadFrameWith(vga, looks_, depth);
    shapes_.assign(shapes.begin(), shapes.end());
    const auto characters = TextBytes(vga, 0), attributes = TextBytes(vga, 1);
    characters_.assign(characters.begin(), characters.end());
    attributes_.assign(attributes.begin(), attributes.end());
  } else {
    ReadChangedRows(vga);
  }
  frame_.cursor = ReadCursor(vga);
  return frame_;
}

void FrameReader::ReadChangedRows(const pc::DisplaySource& vga) {
  const auto characters = TextBytes(vga, 0), attributes = TextBytes(vga, 1);
  const auto row_bytes = static_cast<size_t>(frame_.columns * 2);
  for (int row = 0; row < frame_.rows; ++row) {
    const size_t at = static_cast<size_t>(row) * row_bytes;
    if (std::memcmp(characters.data() + at, characters_.data() + at, row_bytes) == 0 &&
        std::memcmp(attributes.data() + at, attributes_.data() + at, row_bytes) == 0) {
      continue;
    }
    UpdateRow(row, characters, attributes);
    std::memcpy(characters_.data() + at, characters.data() + at, row_bytes);
    std::memcpy(attributes_.data() + at, attributes.data() + at, row_bytes);
  }
}

void FrameReader::UpdateRow(int row, std::span<const uint8_t> characters,
                            std::span<const uint8_t> attributes) {
  for (int column = 0; column < frame_.columns; ++column) {
    const int cell = row * frame_.columns + column;
    const auto at = static_cast<size_t>(cell * 2);
    if (characters[at] == characters_[at] && attributes[at] == attributes_[at]) continue;
    frame_.cells[static_cast<size_t>(cell)] = CellOf(looks_[characters[at]], attributes[at]);
  }
}

}  // namespace host
