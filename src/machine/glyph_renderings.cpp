// GCC 12 at -O2 and above warns, wrongly, that comparing two std::vector<uint8_t> map keys
// reads past the largest object; the comparison is the standard library's own.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif

#include "machine/glyph_renderings.h"

#include <utility>

namespace pc {

void GlyphRenderings::Register(std::span<const uint8_t> shape_rows, GlyphRendering rendering) {
  by_shape_[std::vector<uint8_t>(shape_rows.begin(), shape_rows.end())] = std::move(rendering);
  ++change_count_;
}

const GlyphRendering* GlyphRenderings::Find(std::span<const uint8_t> shape_rows) const {
  auto it = by_shape_.find(std::vector<uint8_t>(shape_rows.begin(), shape_rows.end()));
  return it == by_shape_.end() ? nullptr : &it->second;
}

}  // namespace pc
