#include "screen/glyph_roles.h"

#include <array>
#include <cstddef>

namespace {

struct Default {
  const char* text;
  bool reverse;
  const char* common_text = "";
};

// One terminal cell per role. Frame lines use the one-eighth blocks so that they sit flush with
// the cell edges as the redefined shapes do; the two-cell buttons are solid blocks (reversed
// cells) with their symbol cut out in the background colour. The corners that join them are
// symbols for legacy computing; where a display does not draw those, the quadrant blocks that
// common fonts carry join the edges instead, heavier but with the frame closed.
constexpr std::array<Default, kGlyphRoleCount> kDefaults{{
    {"\U0001FB7D", false, "\u259B"},  // kFrameTopLeft: left and upper one eighth block; ▛
    {"\U0001FB7E", false, "\u259C"},  // kFrameTopRight; ▜
    {"\U0001FB7C", false, "\u2599"},  // kFrameBottomLeft; ▙
    {"\U0001FB7F", false, "\u259F"},  // kFrameBottomRight; ▟
    {"\u2594", false},                // kFrameTop: upper one eighth block
    {"\u2581", false},                // kFrameBottom: lower one eighth block
    {"\u258F", false},                // kFrameLeft: left one eighth block
    {"\u2595", false},                // kFrameRight: right one eighth block
    {"\u2501", true},                 // kCloseLeft: a bar across the block
    {"\u2501", true},                 // kCloseRight
    {"\u25E2", true},                 // kZoomLeft: the two halves of an upward arrow
    {"\u25E3", true},                 // kZoomRight
    {"\u25E5", true},                 // kRestoreLeft: the two halves of a downward arrow
    {"\u25E4", true},                 // kRestoreRight
    {"\u2195", true},                 // kResizeLeft: up and down
    {"\u2194", true},                 // kResizeRight: left and right
    {"[", false},                     // kCheckBoxLeft
    {"]", false},                     // kCheckBoxRight
    {" ", false},                     // kCheckBoxEmpty
    {"\u2713", false},                // kCheckBoxChecked: check mark
    {"(", false},                     // kRadioLeft
    {")", false},                     // kRadioRight
    {" ", false},                     // kRadioOff
    {"\u25CF", false},                // kRadioOn: black circle
    {"\u2713", false},                // kTick
    {"\u25C4", false},                // kTriangleLeft
    {"\u25BA", false},                // kTriangleRight
}};

}  // namespace

pc::GlyphRendering DefaultRendering(GlyphRole role) {
  const Default& entry = kDefaults[static_cast<size_t>(role)];
  return {entry.text, entry.reverse, entry.common_text};
}
