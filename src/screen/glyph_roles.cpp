#include "screen/glyph_roles.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// One terminal cell per role. Frame lines use the one-eighth blocks so that they sit flush with
// the cell edges as the redefined shapes do; the two-cell buttons are solid blocks (reversed
// cells) with their symbol cut out in the background colour.
constexpr std::array<std::pair<const char*, bool>, kGlyphRoleCount> kDefaults{{
    {"\U0001FB7D", false},  // kFrameTopLeft: left and upper one eighth block
    {"\U0001FB7E", false},  // kFrameTopRight
    {"\U0001FB7C", false},  // kFrameBottomLeft
    {"\U0001FB7F", false},  // kFrameBottomRight
    {"\u2594", false},      // kFrameTop: upper one eighth block
    {"\u2581", false},      // kFrameBottom: lower one eighth block
    {"\u258F", false},      // kFrameLeft: left one eighth block
    {"\u2595", false},      // kFrameRight: right one eighth block
    {"\u2501", true},       // kCloseLeft: a bar across the block
    {"\u2501", true},       // kCloseRight
    {"\u25E2", true},       // kZoomLeft: the two halves of an upward arrow
    {"\u25E3", true},       // kZoomRight
    {"\u25E5", true},       // kRestoreLeft: the two halves of a downward arrow
    {"\u25E4", true},       // kRestoreRight
    {"\u2195", true},       // kResizeLeft: up and down
    {"\u2194", true},       // kResizeRight: left and right
    {"[", false},           // kCheckBoxLeft
    {"]", false},           // kCheckBoxRight
    {" ", false},           // kCheckBoxEmpty
    {"\u2713", false},      // kCheckBoxChecked: check mark
    {"(", false},           // kRadioLeft
    {")", false},           // kRadioRight
    {" ", false},           // kRadioOff
    {"\u25CF", false},      // kRadioOn: black circle
    {"\u2713", false},      // kTick
    {"\u25C4", false},      // kTriangleLeft
    {"\u25BA", false},      // kTriangleRight
}};

}  // namespace

pc::GlyphRendering DefaultRendering(GlyphRole role) {
  const auto& [text, reverse] = kDefaults[static_cast<size_t>(role)];
  return {text, reverse};
}
