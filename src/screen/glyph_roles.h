#pragma once

#include <cstdint>

#include "machine/glyph_renderings.h"

// The roles of the program's redefined shapes, each with the terminal rendering a display
// shows for it by default.
enum class GlyphRole : uint8_t {
  kFrameTopLeft,
  kFrameTopRight,
  kFrameBottomLeft,
  kFrameBottomRight,
  kFrameTop,
  kFrameBottom,
  kFrameLeft,
  kFrameRight,
  kCloseLeft,
  kCloseRight,
  kZoomLeft,
  kZoomRight,
  kRestoreLeft,
  kRestoreRight,
  kResizeLeft,
  kResizeRight,
  kCheckBoxLeft,
  kCheckBoxRight,
  kCheckBoxEmpty,
  kCheckBoxChecked,
  kRadioLeft,
  kRadioRight,
  kRadioOff,
  kRadioOn,
  kTick,
  kTriangleLeft,
  kTriangleRight,
};
inline constexpr int kGlyphRoleCount = 27;

// A default terminal rendering for each role.
pc::GlyphRendering DefaultRendering(GlyphRole role);
