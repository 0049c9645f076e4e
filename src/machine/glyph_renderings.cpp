/*
 * Maps glyph shapes to renderings by binary search over keys_, which stays sorted and free of
 * duplicates because Register inserts only where Place points and no equal key stands. Keys refer
 * to renderings by index, and renderings_ grows only at its end, so inserting a key leaves the
 * other indices valid.
 */
#include "machine/glyph_renderings.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace pc {

std::optional<GlyphRenderings::Shape> GlyphRenderings::ShapeOf(std::span<const uint8_t> rows) {
  if (rows.size() > kMostRows) return std::nullopt;
  Shape shape;
  shape.row_count = static_cast<uint8_t>(rows.size());
  std::ranges::copy(rows, shape.rows.begin());
  return shape;
}

std::vector<GlyphRenderings::Key>::const_iterator GlyphRenderings::Place(const Shape& shape) const {
  return std::ranges::lower_bound(keys_, shape, std::less<>{}, &Key::shape);
}

void GlyphRenderings::Register(std::span<const uint8_t> shape_rows, GlyphRendering rendering) {
  const std::optional<Shape> shape = ShapeOf(shape_rows);
  if (!shape) return;
  const auto place = Place(*shape);
  if (place != keys_.end() && place->shape == *shape) {
    renderings_[place->rendering] = std::move(rendering);
  } else {
    // The index is taken before the push_back: with 3 renderings held, the new one gets 3.
    keys_.insert(place, Key{*shape, static_cast<uint32_t>(renderings_.size())});
    renderings_.push_back(std::move(rendering));
  }
  ++change_count_;
}

const GlyphRendering* GlyphRenderings::Find(std::span<const uint8_t> shape_rows) const {
  const std::optional<Shape> shape = ShapeOf(shape_rows);
  if (!shape) return nullptr;
  const auto place = Place(*shape);
  return place != keys_.end() && place->shape == *shape ? &renderings_[place->rendering] : nullptr;
}

}  // namespace pc
