#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc {

// How a terminal shows a character whose shape in the character generator has been redefined.
struct GlyphRendering {
  std::string text;      // UTF-8 of exactly one terminal cell
  bool reverse = false;  // swap foreground and background, for shapes that are mostly solid
  // What a display shows instead where it does not draw the symbols for legacy computing
  // (U+1FB00 on), which few fonts carry; empty when `text` has none of them.
  std::string common_text;
  bool operator==(const GlyphRendering&) const = default;
};

// The registry the display consults: a code whose plane-2 shape differs from its stock shape is
// shown with the rendering registered for that shape (its pixel rows, top first, as loaded), and
// as its stock character when none is registered. It lives on the machine's side of the seam so
// that program code registers shapes without knowing which host shows them.
//
// A shape is at most a character generator slot's 32 rows; a longer one is never shown, so it
// is not kept. The few dozen shapes stand in one table in the order of their rows, looked up by
// halving it, each with the place of its rendering in a second table: neither a registration
// nor a lookup takes a heap block for its key, and a registration moves only plain bytes.
class GlyphRenderings {
 public:
  static constexpr size_t kMostRows = 32;

  void Register(std::span<const uint8_t> shape_rows, GlyphRendering rendering);
  // What is registered for the shape, standing until the next registration; nullptr for none.
  const GlyphRendering* Find(std::span<const uint8_t> shape_rows) const;
  // Grows with each registration, so that a reader may keep what it looked up until then.
  uint64_t change_count() const { return change_count_; }

 private:
  // The rows past row_count are zero, so that whole shapes compare as bytes.
  struct Shape {
    uint8_t row_count = 0;
    std::array<uint8_t, kMostRows> rows{};
    bool operator==(const Shape& other) const {
      return row_count == other.row_count &&
             std::memcmp(rows.data(), other.rows.data(), kMostRows) == 0;
    }
    bool operator<(const Shape& other) const {
      if (row_count != other.row_count) return row_count < other.row_count;
      return std::memcmp(rows.data(), other.rows.data(), kMostRows) < 0;
    }
  };
  struct Key {
    Shape shape;
    uint32_t rendering = 0;  // its place in renderings_
  };
  // The shape of `rows` as the table keys it; nothing for one taller than a slot.
  static std::optional<Shape> ShapeOf(std::span<const uint8_t> rows);
  // Where `shape` stands in the keys, or would be put.
  std::vector<Key>::const_iterator Place(const Shape& shape) const;

  std::vector<Key> keys_;  // in the order of their shapes
  std::vector<GlyphRendering> renderings_;
  uint64_t change_count_ = 0;
};

}  // namespace pc
