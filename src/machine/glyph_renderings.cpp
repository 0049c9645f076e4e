#include "machine/glyph_renderings.h"

namespace pc {

GlyphRendering DefaultRendering(GlyphRole) { return {}; }
void GlyphRenderings::Register(std::span<const uint8_t> shape_rows, GlyphRendering rendering) {
  by_shape_[std::vector<uint8_t>(shape_rows.begin(), shape_rows.end())] = std::move(rendering);
}
const GlyphRendering* GlyphRenderings::Find(std::span<const uint8_t> shape_rows) const {
  auto it = by_shape_.find(std::vector<uint8_t>(shape_rows.begin(), shape_rows.end()));
  return it == by_shape_.end() ? nullptr : &it->second;
}

}  // namespace pc
