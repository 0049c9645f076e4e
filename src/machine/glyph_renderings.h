#pragma once

#include <cstdint>
#include <map>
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
class GlyphRenderings {
 public:
  void Register(std::span<const uint8_t> shape_rows, GlyphRendering rendering);
  const GlyphRendering* Find(std::span<const uint8_t> shape_rows) const;
  // Grows with each registration, so that a reader may keep what it looked up until then.
  uint64_t change_count() const { return change_count_; }

 private:
  std::map<std::vector<uint8_t>, GlyphRendering> by_shape_;
  uint64_t change_count_ = 0;
};

}  // namespace pc
